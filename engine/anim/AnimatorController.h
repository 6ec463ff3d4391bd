#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  // Multiplies the animator's speed for this state.
  float speed = 1.0f;
  // Looping states start their clip over (or ping-pong it, for a PingPong clip);
  // the others hold their last frame. The clip's own wrap mode is not used.
  bool loop = false;

  WrapMode PlaybackWrap() const;
};

enum class AnimatorParameterType { Trigger, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  int defaultValue = 0;
};

struct AnimatorCondition {
  enum class Mode { Trigger, Equals, NotEquals, Greater, Less };
  Mode mode = Mode::Trigger;
  std::string parameter;
  int value = 0;
};

// Taken when every condition holds and, with hasExitTime, once the current state
// has played its clip to the end at least once.
struct AnimatorTransition {
  bool fromAnyState = false;
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;

  AnimatorTransition& WhenTrigger(std::string trigger);
  AnimatorTransition& WhenInt(std::string parameter, AnimatorCondition::Mode mode, int value);
  AnimatorTransition& WithExitTime();
  bool UsesTrigger() const;
};

// The states, parameters and transitions an Animator runs, built by scene code:
//   AnimatorController c;
//   c.AddState("idle", idleClip, 1.0f, true).AddState("hit", hitClip).AddTrigger("hit");
//   c.AddTransition("idle", "hit").WhenTrigger("hit");
//   c.AddTransition("hit", "idle").WithExitTime();
// The transition returned is a reference into `transitions`, good until the next one is added.
class AnimatorController {
 public:
  std::vector<AnimatorState> states;
  // Empty: the first state.
  std::string defaultState;
  std::vector<AnimatorParameter> parameters;
  // Any-state transitions are tried first, then those of the current state, each in this order.
  std::vector<AnimatorTransition> transitions;

  AnimatorController& AddState(std::string name, AnimationClip clip, float speed = 1.0f, bool loop = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddInt(std::string name, int defaultValue = 0);
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);

  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;
  const AnimatorState* EntryState() const;
  // One line for each transition or condition that names something missing.
  std::vector<std::string> Problems() const;
};

}  // namespace eng
