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
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // A condition with its parameter found once, as a place in values_ (kNone: no such parameter).
  struct BoundCondition {
    std::size_t parameter;
    AnimatorCondition::Mode mode;
    int value;
  };
  // A transition with its states found once, as places in the controller's states (kNone: no such state,
  // or none for `from` of an any-state transition).
  struct BoundTransition {
    std::size_t from;
    std::size_t to;
    std::vector<BoundCondition> conditions;
  };

  bool EnsureBound();
  void Bind();
  // Finds the transitions' states and parameters again when the controller's lists were replaced or grew.
  void ResolveIfChanged();
  void Resolve();
  std::size_t StatePlace(std::string_view name) const;
  const AnimatorState* CurrentState() const;
  void Enter(std::size_t place);
  void FireEvents(const std::vector<AnimationEvent>& due);
  void TakeTransition();
  bool CanTake(const AnimatorTransition& transition, const BoundTransition& bound, const AnimatorState& current) const;
  bool ConditionHolds(const BoundCondition& condition) const;
  void ConsumeTriggers(const BoundTransition& transition);
  Parameter* Lookup(std::string_view name, AnimatorParameterType type, std::string_view operation);
  void SetTriggerNamed(const std::string& name) { SetTrigger(name); }
  void ResetTriggerNamed(const std::string& name) { ResetTrigger(name); }
  void PlayNamed(const std::string& name) { Play(name); }

  // The parameters as the controller was read: each name's place in values_.
  std::map<std::string, std::size_t, std::less<>> parameterPlaces_;
  std::vector<Parameter> values_;
  // In the order of controller.transitions, and what the lists were when they were found.
  std::vector<BoundTransition> transitions_;
  const AnimatorState* resolvedStates_ = nullptr;
  std::size_t resolvedStateCount_ = 0;
  const AnimatorTransition* resolvedTransitions_ = nullptr;
  std::size_t resolvedTransitionCount_ = 0;
  std::string currentState_;
  // The first state named currentState_, or kNone.
  std::size_t current_ = kNone;
  ClipPlayer player_;
  bool bound_ = false;
  // Changes on every state change, so events stop firing once one of them switches state.
  std::uint64_t stateGeneration_ = 0;
};

}  // namespace eng
