/*
 * Drives a state machine over animation clips: each frame it advances the current state's clip,
 * sends the events that fell due, then looks for one transition to take. Names in the controller
 * are turned into list places by Bind and Resolve, so the per-frame tests compare numbers rather
 * than strings. Public calls that need the controller go through EnsureBound first, which binds on
 * first use. State changes all pass through Enter, which raises stateGeneration_; the event and
 * transition steps compare that number to notice that a message handler has switched state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

const char* KindName(AnimatorParameterType type) {
  return type == AnimatorParameterType::Trigger ? "trigger" : "int parameter";
}

}  // namespace

const ClassInfo& Animator::GetClassInfo() const {
  static const ClassInfo info = ClassInfo::Make<Animator>("Animator",
                                                          {{"SetTrigger", &Animator::SetTriggerNamed},
                                                           {"ResetTrigger", &Animator::ResetTriggerNamed},
                                                           {"Play", &Animator::PlayNamed}},
                                                          &Component::GetClassInfo());
  return info;
}

// A controller without states is left unbound, so one filled in later is still picked up by the
// next call or frame.
bool Animator::EnsureBound() {
  if (!bound_ && !controller.states.empty()) Bind();
  if (bound_) ResolveIfChanged();
  return bound_;
}

// Parameters go back to their defaults and playback to the entry state. If the controller has no
// states now, the animator stays unbound with an empty state name.
void Animator::Rebind() {
  bound_ = false;
  currentState_.clear();
  current_ = kNone;
  parameterPlaces_.clear();
  values_.clear();
  EnsureBound();
}

void Animator::Bind() {
  // Set first, so that a call reaching EnsureBound while binding is under way does not start it
  // over.
  bound_ = true;
  for (const std::string& problem : controller.Problems()) {
    Log::Diagnostic("Animator on \"" + entity().name() + "\": " + problem);
  }
  parameterPlaces_.clear();
  values_.clear();
  for (const AnimatorParameter& parameter : controller.parameters) {
    // Triggers start unset whatever default they were given.
    const int initial = parameter.type == AnimatorParameterType::Trigger ? 0 : parameter.defaultValue;
    // A name given twice is the last of them, in one place.
    const auto [place, added] = parameterPlaces_.try_emplace(parameter.name, values_.size());
    if (added) values_.emplace_back();
    values_[place->second] = {parameter.type, initial};
  }
  // Needs the parameter places filled in above, and must precede Enter, which sets the current
  // state that Resolve would otherwise look up by name.
  Resolve();
  const AnimatorState* entry = controller.EntryState();
  // EnsureBound has checked that there is at least one state, so place 0 exists when the default
  // state's name is unknown.
  Enter(entry ? static_cast<std::size_t>(entry - controller.states.data()) : 0);
}

// Compares only where the lists are stored and how long they are, which is cheap enough for every
// frame. A name or condition edited in place changes neither and takes effect through Rebind.
void Animator::ResolveIfChanged() {
  if (resolvedStates_ != controller.states.data() || resolvedStateCount_ != controller.states.size() ||
      resolvedTransitions_ != controller.transitions.data() ||
      resolvedTransitionCount_ != controller.transitions.size()) {
    Resolve();
  }
}

// Builds one entry per controller transition, in the same order, since TakeTransition pairs the
// two lists by index. Unknown names therefore become kNone rather than being left out. Parameters
// are not read again here: one added after binding is unknown until Rebind.
void Animator::Resolve() {
  transitions_.clear();
  for (const AnimatorTransition& transition : controller.transitions) {
    BoundTransition& bound = transitions_.emplace_back();
    bound.from = transition.fromAnyState ? kNone : StatePlace(transition.from);
    bound.to = StatePlace(transition.to);
    for (const AnimatorCondition& condition : transition.conditions) {
      const auto found = parameterPlaces_.find(condition.parameter);
      bound.conditions.push_back(
          {found == parameterPlaces_.end() ? kNone : found->second, condition.mode, condition.value});
    }
  }
  // States may have moved within the list, so the current one is found again by name. If it is
  // gone, Update does nothing until a state is entered.
  current_ = currentState_.empty() ? kNone : StatePlace(currentState_);
  resolvedStates_ = controller.states.data();
  resolvedStateCount_ = controller.states.size();
  resolvedTransitions_ = controller.transitions.data();
  resolvedTransitionCount_ = controller.transitions.size();
}

std::size_t Animator::StatePlace(std::string_view name) const {
  const AnimatorState* state = controller.FindState(name);
  return state ? static_cast<std::size_t>(state - controller.states.data()) : kNone;
}

const AnimatorState* Animator::CurrentState() const {
  return current_ == kNone ? nullptr : &controller.states[current_];
}

void Animator::Enter(std::size_t place) {
  const AnimatorState& state = controller.states[place];
  // Raised even when the same state is entered again, so a restart from an event handler is
  // noticed too.
  ++stateGeneration_;
  currentState_ = state.name;
  current_ = place;
  // A paused animator moves nothing: the new state is posed when it is enabled again.
  if (isActiveAndEnabled()) {
    player_.Restart(state.clip, state.PlaybackWrap(), entity());
  } else {
    player_.Rewind();
  }
}

bool Animator::Play(std::string_view stateName) {
  // On first use this enters the default state, and the requested one then replaces it.
  EnsureBound();
  const std::size_t place = StatePlace(stateName);
  if (place == kNone) {
    Log::Diagnostic("Animator on \"" + entity().name() + "\": no state named \"" + std::string(stateName) + "\"");
    return false;
  }
  Enter(place);
  return true;
}

// A parameter of the wrong kind is treated like a missing one. The pointer leads into values_, so
// it is for immediate use and does not outlast a Rebind.
Animator::Parameter* Animator::Lookup(std::string_view name, AnimatorParameterType type, std::string_view operation) {
  EnsureBound();
  auto found = parameterPlaces_.find(name);
  if (found == parameterPlaces_.end() || values_[found->second].type != type) {
    Log::Diagnostic("Animator on \"" + entity().name() + "\": " + std::string(operation) + ": no " + KindName(type) +
                    " named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return &values_[found->second];
}

// Setting a trigger that is already set adds nothing: it is a flag, not a count, and one
// transition uses it up.
void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Lookup(name, AnimatorParameterType::Trigger, "SetTrigger")) p->value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Lookup(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0;
}

bool Animator::IsTriggerSet(std::string_view name) {
  const Parameter* p = Lookup(name, AnimatorParameterType::Trigger, "IsTriggerSet");
  return p && p->value != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* p = Lookup(name, AnimatorParameterType::Int, "SetInteger")) p->value = value;
}

int Animator::GetInteger(std::string_view name) {
  const Parameter* p = Lookup(name, AnimatorParameterType::Int, "GetInteger");
  return p ? p->value : 0;
}

void Animator::OnEnable() {
  // Read before EnsureBound changes it: a first binding has already gone through Enter, so only an
  // animator that was bound before needs posing here.
  const bool wasBound = bound_;
  if (!EnsureBound() || !wasBound) return;
  // Resuming: whatever happened while paused (a Play, say) shows now.
  if (const AnimatorState* state = CurrentState()) player_.Pose(state->clip, state->PlaybackWrap(), entity());
}

void Animator::Update() {
  if (!EnsureBound()) return;
  const AnimatorState* state = CurrentState();
  if (!state) return;
  // Each speed is clamped by itself, as two negative ones would otherwise multiply into forward
  // play: -1 and -1 give 0, not 1.
  const float rate = std::max(0.0f, speed) * std::max(0.0f, state->speed);
  const double seconds = static_cast<double>(Engine::Current().time().deltaTime()) * rate;
  std::vector<AnimationEvent> due;
  player_.Advance(state->clip, state->PlaybackWrap(), seconds, entity(), due);
  const std::uint64_t generation = stateGeneration_;
  FireEvents(due);
  // If a handler switched state, no transition is tried this frame, so the state it chose is not
  // left at once.
  if (stateGeneration_ == generation) TakeTransition();
}

// With three events due, if the second one's handler calls Play, the third is not sent: it
// belonged to the state just left.
void Animator::FireEvents(const std::vector<AnimationEvent>& due) {
  const std::uint64_t generation = stateGeneration_;
  for (const AnimationEvent& event : due) {
    entity().SendMessage(event.method, event.arg);
    if (stateGeneration_ != generation) return;
  }
}

void Animator::TakeTransition() {
  ResolveIfChanged();  // the events just sent may have changed the controller
  const AnimatorState* current = CurrentState();
  if (!current) return;
  // Any-state transitions are tried before those of the current state, whatever their order in the
  // list; within each group the first that can be taken wins.
  for (const bool anyStatePass : {true, false}) {
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
      const AnimatorTransition& transition = controller.transitions[i];
      const BoundTransition& bound = transitions_[i];
      if (transition.fromAnyState != anyStatePass || !CanTake(transition, bound, *current)) continue;
      // Clears only the triggers this transition tests. Others that are set wait for a transition
      // of their own.
      ConsumeTriggers(bound);
      Enter(bound.to);
      return;
    }
  }
}

// Every test here only reads, so the cheap ones go first: most transitions fail on a condition, every frame.
bool Animator::CanTake(const AnimatorTransition& transition, const BoundTransition& bound,
                       const AnimatorState& current) const {
  if (!transition.fromAnyState && bound.from != current_) return false;
  if (transition.hasExitTime && !player_.ReachedEnd(current.clip)) return false;
  // With no conditions this holds, so such a transition is taken at the first chance, or at the
  // clip's end if it has an exit time.
  if (!std::all_of(bound.conditions.begin(), bound.conditions.end(),
                   [this](const BoundCondition& c) { return ConditionHolds(c); })) {
    return false;
  }
  // Refused here, before any trigger is consumed, so a transition to an unknown state leaves its
  // triggers set.
  if (bound.to == kNone) return false;
  return !(transition.fromAnyState && bound.to == current_ && !transition.UsesTrigger());
}

bool Animator::ConditionHolds(const BoundCondition& condition) const {
  if (condition.parameter == kNone) return false;
  const Parameter& p = values_[condition.parameter];
  using Mode = AnimatorCondition::Mode;
  // A condition of the wrong kind never holds. Otherwise "greater than 0" on a trigger would be
  // true while it is set, because a set trigger is stored as 1.
  if ((condition.mode == Mode::Trigger) != (p.type == AnimatorParameterType::Trigger)) return false;
  switch (condition.mode) {
    case Mode::Trigger:
      return p.value != 0;
    case Mode::Equals:
      return p.value == condition.value;
    case Mode::NotEquals:
      return p.value != condition.value;
    case Mode::Greater:
      return p.value > condition.value;
    case Mode::Less:
      return p.value < condition.value;
  }
  return false;
}

void Animator::ConsumeTriggers(const BoundTransition& transition) {
  for (const BoundCondition& condition : transition.conditions) {
    if (condition.mode == AnimatorCondition::Mode::Trigger && condition.parameter != kNone) {
      values_[condition.parameter].value = 0;
    }
  }
}

}  // namespace eng
