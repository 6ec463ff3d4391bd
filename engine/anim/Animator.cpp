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

bool Animator::EnsureBound() {
  if (!bound_ && !controller.states.empty()) Bind();
  return bound_;
}

void Animator::Rebind() {
  bound_ = false;
  currentState_.clear();
  parameters_.clear();
  EnsureBound();
}

void Animator::Bind() {
  bound_ = true;
  for (const std::string& problem : controller.Problems()) {
    Log::Diagnostic("Animator on \"" + entity().name() + "\": " + problem);
  }
  parameters_.clear();
  for (const AnimatorParameter& parameter : controller.parameters) {
    const int initial = parameter.type == AnimatorParameterType::Trigger ? 0 : parameter.defaultValue;
    parameters_[parameter.name] = {parameter.type, initial};
  }
  const AnimatorState* entry = controller.EntryState();
  Enter(entry ? *entry : controller.states.front());
}

const AnimatorState* Animator::CurrentState() const { return controller.FindState(currentState_); }

void Animator::Enter(const AnimatorState& state) {
  ++stateGeneration_;
  currentState_ = state.name;
  // A paused animator moves nothing: the new state is posed when it is enabled again.
  if (isActiveAndEnabled()) {
    player_.Restart(state.clip, state.PlaybackWrap(), entity());
  } else {
    player_.Rewind();
  }
}

bool Animator::Play(std::string_view stateName) {
  EnsureBound();
  const AnimatorState* state = controller.FindState(stateName);
  if (!state) {
    Log::Diagnostic("Animator on \"" + entity().name() + "\": no state named \"" + std::string(stateName) + "\"");
    return false;
  }
  Enter(*state);
  return true;
}

Animator::Parameter* Animator::Lookup(std::string_view name, AnimatorParameterType type, std::string_view operation) {
  EnsureBound();
  auto found = parameters_.find(name);
  if (found == parameters_.end() || found->second.type != type) {
    Log::Diagnostic("Animator on \"" + entity().name() + "\": " + std::string(operation) + ": no " + KindName(type) +
                    " named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return &found->second;
}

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
  const bool wasBound = bound_;
  if (!EnsureBound() || !wasBound) return;
  // Resuming: whatever happened while paused (a Play, say) shows now.
  if (const AnimatorState* state = CurrentState()) player_.Pose(state->clip, state->PlaybackWrap(), entity());
}

void Animator::Update() {
  if (!EnsureBound()) return;
  const AnimatorState* state = CurrentState();
  if (!state) return;
  const float rate = std::max(0.0f, speed) * std::max(0.0f, state->speed);
  const double seconds = static_cast<double>(Engine::Current().time().deltaTime()) * rate;
  std::vector<AnimationEvent> due;
  player_.Advance(state->clip, state->PlaybackWrap(), seconds, entity(), due);
  const std::uint64_t generation = stateGeneration_;
  FireEvents(due);
  if (stateGeneration_ == generation) TakeTransition();
}

void Animator::FireEvents(const std::vector<AnimationEvent>& due) {
  const std::uint64_t generation = stateGeneration_;
  for (const AnimationEvent& event : due) {
    entity().SendMessage(event.method, event.arg);
    if (stateGeneration_ != generation) return;
  }
}

void Animator::TakeTransition() {
  const AnimatorState* current = CurrentState();
  if (!current) return;
  for (const bool anyStatePass : {true, false}) {
    for (const AnimatorTransition& transition : controller.transitions) {
      if (transition.fromAnyState != anyStatePass || !CanTake(transition, *current)) continue;
      ConsumeTriggers(transition);
      Enter(*controller.FindState(transition.to));
      return;
    }
  }
}

// Every test here only reads, so the cheap ones go first: most transitions fail on a condition, every frame,
// and looking their target up by name would cost more than all the rest.
bool Animator::CanTake(const AnimatorTransition& transition, const AnimatorState& current) const {
  if (!transition.fromAnyState && transition.from != current.name) return false;
  if (transition.hasExitTime && !player_.ReachedEnd(current.clip)) return false;
  if (!std::all_of(transition.conditions.begin(), transition.conditions.end(),
                   [this](const AnimatorCondition& c) { return ConditionHolds(c); })) {
    return false;
  }
  const AnimatorState* target = controller.FindState(transition.to);
  if (!target) return false;
  return !(transition.fromAnyState && target == &current && !transition.UsesTrigger());
}

bool Animator::ConditionHolds(const AnimatorCondition& condition) const {
  auto found = parameters_.find(condition.parameter);
  if (found == parameters_.end()) return false;
  const Parameter& p = found->second;
  using Mode = AnimatorCondition::Mode;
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

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
  for (const AnimatorCondition& condition : transition.conditions) {
    if (condition.mode != AnimatorCondition::Mode::Trigger) continue;
    auto found = parameters_.find(condition.parameter);
    if (found != parameters_.end()) found->second.value = 0;
  }
}

}  // namespace eng
