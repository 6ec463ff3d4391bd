#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"

namespace eng {

// Runs an AnimatorController on its entity: plays the current state's clip in
// scaled time × speed × the state's speed, then takes at most one transition a
// frame, switching instantly (no blending). A trigger stays set until a
// transition that tests it is taken (or ResetTrigger clears it).
// Clip events go to the components of this entity, as messages.
//
// The controller is read when first needed (the first enable or call once it
// has a state): parameters start at their defaults and the default state is
// entered. Rebind() reads it again after a change. Problems in the controller
// (unknown states or parameters) are reported once then, as diagnostics.
//
// Disabling the component (or its entity) pauses it where it is: nothing moves,
// and a Play or parameter change meanwhile shows once it is enabled again.
// An any-state transition leads back into the current state only when it tests a
// trigger, so a plain int condition does not restart the state every frame.
//
// Offered by name: SetTrigger(name), ResetTrigger(name), Play(state name).
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(AnimatorController animatorController) : controller(std::move(animatorController)) {}

  AnimatorController controller;
  // Multiplies every state's speed; 0 freezes, negatives count as 0.
  float speed = 1.0f;

  const ClassInfo& GetClassInfo() const override;

  // Unknown names and parameters of the other kind log a diagnostic and change nothing.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name);

  // Jumps straight to a state, from its start; false (and a diagnostic) when unknown.
  bool Play(std::string_view stateName);
  // Empty until the controller has been read.
  const std::string& CurrentStateName() const { return currentState_; }
  // Seconds of the current state's clip played (scaled by the speeds).
  double CurrentStateTime() const { return player_.time(); }
  void Rebind();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Parameter {
    AnimatorParameterType type;
    int value;
  };

  bool EnsureBound();
  void Bind();
  const AnimatorState* CurrentState() const;
  void Enter(const AnimatorState& state);
  void FireEvents(const std::vector<AnimationEvent>& due);
  void TakeTransition();
  bool CanTake(const AnimatorTransition& transition, const AnimatorState& current) const;
  bool ConditionHolds(const AnimatorCondition& condition) const;
  void ConsumeTriggers(const AnimatorTransition& transition);
  Parameter* Lookup(std::string_view name, AnimatorParameterType type, std::string_view operation);
  void SetTriggerNamed(const std::string& name) { SetTrigger(name); }
  void ResetTriggerNamed(const std::string& name) { ResetTrigger(name); }
  void PlayNamed(const std::string& name) { Play(name); }

  std::map<std::string, Parameter, std::less<>> parameters_;
  std::string currentState_;
  ClipPlayer player_;
  bool bound_ = false;
  // Changes on every state change, so events stop firing once one of them switches state.
  std::uint64_t stateGeneration_ = 0;
};

}  // namespace eng
