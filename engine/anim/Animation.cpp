/*
 * Plays named clips on an entity, one at a time. Each clip sits in a state with its own speed and
 * player, and an index marks the one playing. Update advances that player by the scaled frame
 * time, collects the events that came due and sends them to the entity as messages. The default
 * clip starts by itself once the component is enabled and the clip is present, at the latest on
 * the next Update.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace eng {

const ClassInfo& Animation::GetClassInfo() const {
  static const ClassInfo info = ClassInfo::Make<Animation>(
      "Animation", {{"Play", &Animation::PlayNamed}, {"Stop", &Animation::StopAll}}, &Component::GetClassInfo());
  return info;
}

std::size_t Animation::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].clip.name == name) return i;
  }
  return kNone;
}

void Animation::AddClip(AnimationClip newClip) {
  const std::size_t existing = IndexOf(newClip.name);
  if (existing != kNone) {
    // Replacing in place keeps the state's speed, player and index, so a playing index still
    // points at the same name.
    states_[existing].clip = std::move(newClip);
    return;
  }
  // The argument is moved from here on, so the check below reads the name from the stored state.
  states_.push_back({std::move(newClip), 1.0f, {}});
  // The default clip, added after the component was enabled.
  if (autoPlayDue_ && isActiveAndEnabled() && states_.back().clip.name == clip) TryAutoPlay(false);
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  const std::size_t index = IndexOf(name);
  return index == kNone ? nullptr : &states_[index].clip;
}

bool Animation::Play(std::string_view name) {
  const std::size_t index = IndexOf(name);
  if (index == kNone) {
    Log::Diagnostic("Animation on \"" + entity().name() + "\": no clip named \"" + std::string(name) + "\"");
    return false;
  }
  // An explicit Play cancels the pending automatic start, which would otherwise replace this clip
  // on the next Update.
  autoPlayDue_ = false;
  ++playGeneration_;
  playing_ = index;
  State& state = states_[index];
  // Restarts even when the same clip is already playing. An unknown name returned earlier and left
  // the current clip running.
  state.player.Restart(state.clip, state.clip.wrapMode, entity());
  return true;
}

void Animation::Stop() {
  ++playGeneration_;
  playing_ = kNone;
}

void Animation::Stop(std::string_view name) {
  if (playing_ != kNone && states_[playing_].clip.name == name) Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ != kNone && states_[playing_].clip.name == name;
}

void Animation::SetSpeed(std::string_view name, float speed) {
  const std::size_t index = IndexOf(name);
  if (index == kNone) {
    Log::Diagnostic("Animation on \"" + entity().name() + "\": no clip named \"" + std::string(name) +
                    "\" to set the speed of");
    return;
  }
  // Negative speeds become 0, which holds the clip in place; clips cannot run backwards.
  states_[index].speed = std::max(0.0f, speed);
}

float Animation::GetSpeed(std::string_view name) const {
  const std::size_t index = IndexOf(name);
  return index == kNone ? 1.0f : states_[index].speed;
}

double Animation::GetTime(std::string_view name) const {
  const std::size_t index = IndexOf(name);
  return index == kNone ? 0.0 : states_[index].player.time();
}

void Animation::OnEnable() {
  autoPlayDue_ = playAutomatically && !isPlaying();
  TryAutoPlay(false);
}

// Enabling and adding clips pass false, so a missing default stays due and may still arrive.
// Update passes true, which gives up and reports it once.
void Animation::TryAutoPlay(bool reportMissing) {
  if (!autoPlayDue_) return;
  if (IndexOf(clip) == kNone) {
    if (!reportMissing) return;
    autoPlayDue_ = false;
    // No default named: nothing to play, nothing to report.
    if (!clip.empty()) {
      Log::Diagnostic("Animation on \"" + entity().name() + "\": the default clip \"" + clip + "\" is missing");
    }
    return;
  }
  Play(clip);
}

void Animation::Update() {
  TryAutoPlay(true);
  if (playing_ == kNone) return;
  State& state = states_[playing_];
  const double seconds = static_cast<double>(Engine::Current().time().deltaTime()) * state.speed;
  std::vector<AnimationEvent> due;
  state.player.Advance(state.clip, state.clip.wrapMode, seconds, entity(), due);
  // Cleared before the events go out, so a handler that starts another clip is not undone. The
  // generation stays unchanged, so the final events are still delivered.
  if (state.clip.wrapMode == WrapMode::Once && state.player.ReachedEnd(state.clip)) playing_ = kNone;
  FireEvents(due);
}

void Animation::FireEvents(const std::vector<AnimationEvent>& due) {
  const std::uint64_t generation = playGeneration_;
  for (const AnimationEvent& event : due) {
    // A handler may call Play or Stop, which raises the generation. If the first of three events
    // does so, the other two belong to a superseded run and are dropped.
    entity().SendMessage(event.method, event.arg);
    if (playGeneration_ != generation) return;
  }
}

}  // namespace eng
