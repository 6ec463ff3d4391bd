/*
 * Holds the description of a state machine and the calls that build it, look things up in it and
 * check it. States, parameters and transitions refer to each other by name only, so they can be
 * added in any order. Nothing is checked while building; Problems goes through the names
 * afterwards and returns its findings as text. What is playing or set at run time is not kept
 * here.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace eng {

// The state's `loop` outranks the clip's own mode: a Once clip in a looping state loops, and a
// Loop clip in a non-looping one holds its last frame. Only PingPong is kept, and only when
// looping.
WrapMode AnimatorState::PlaybackWrap() const {
  if (!loop) return WrapMode::ClampForever;
  return clip.wrapMode == WrapMode::PingPong ? WrapMode::PingPong : WrapMode::Loop;
}

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string trigger) {
  // The 0 fills the value field, which a trigger test does not read.
  conditions.push_back({AnimatorCondition::Mode::Trigger, std::move(trigger), 0});
  return *this;
}

// Conditions add up, and all must hold: Greater 2 followed by Less 5 on the same parameter lets
// through 3 and 4.
AnimatorTransition& AnimatorTransition::WhenInt(std::string parameter, AnimatorCondition::Mode mode, int value) {
  conditions.push_back({mode, std::move(parameter), value});
  return *this;
}

AnimatorTransition& AnimatorTransition::WithExitTime() {
  hasExitTime = true;
  return *this;
}

bool AnimatorTransition::UsesTrigger() const {
  return std::any_of(conditions.begin(), conditions.end(),
                     [](const AnimatorCondition& c) { return c.mode == AnimatorCondition::Mode::Trigger; });
}

AnimatorController& AnimatorController::AddState(std::string name, AnimationClip clip, float speed, bool loop) {
  states.push_back({std::move(name), std::move(clip), speed, loop});
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  parameters.push_back({std::move(name), AnimatorParameterType::Trigger, 0});
  return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
  parameters.push_back({std::move(name), AnimatorParameterType::Int, defaultValue});
  return *this;
}

// Returns the transition, not the controller, so that conditions can be chained onto it. Finish it
// before adding another: the list may then move and leave the reference dangling.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition& transition = transitions.emplace_back();
  transition.from = std::move(from);
  transition.to = std::move(to);
  return transition;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
  AnimatorTransition& transition = transitions.emplace_back();
  transition.fromAnyState = true;
  transition.to = std::move(to);
  return transition;
}

// With a repeated name the first state wins. The pointer leads into `states` and holds until that
// list changes.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorState& state : states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const AnimatorParameter& parameter : parameters) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

// Null when there are no states or when a default is named that does not exist; an empty name
// means the first state.
const AnimatorState* AnimatorController::EntryState() const {
  if (defaultState.empty()) return states.empty() ? nullptr : &states.front();
  return FindState(defaultState);
}

// Only reports. One transition can give several entries, for example an unknown source, an unknown
// target and a missing parameter.
std::vector<std::string> AnimatorController::Problems() const {
  std::vector<std::string> problems;
  if (!defaultState.empty() && !FindState(defaultState)) {
    problems.push_back("the default state \"" + defaultState + "\" does not exist");
  }
  for (const AnimatorTransition& t : transitions) {
    const std::string label =
        (t.fromAnyState ? std::string("any state") : "\"" + t.from + "\"") + " -> \"" + t.to + "\"";
    // An any-state transition has no source name to check.
    if (!t.fromAnyState && !FindState(t.from)) problems.push_back(label + ": no state \"" + t.from + "\"");
    if (!FindState(t.to)) problems.push_back(label + ": no state \"" + t.to + "\"");
    for (const AnimatorCondition& c : t.conditions) {
      const AnimatorParameter* parameter = FindParameter(c.parameter);
      // The same pairing the animator applies at run time: a trigger test needs a trigger, and
      // every comparison needs an int.
      const auto wanted =
          c.mode == AnimatorCondition::Mode::Trigger ? AnimatorParameterType::Trigger : AnimatorParameterType::Int;
      if (!parameter) {
        problems.push_back(label + ": no parameter \"" + c.parameter + "\"");
      } else if (parameter->type != wanted) {
        problems.push_back(label + ": \"" + c.parameter + "\" is not " +
                           (wanted == AnimatorParameterType::Trigger ? "a trigger" : "an int"));
      }
    }
  }
  return problems;
}

}  // namespace eng
