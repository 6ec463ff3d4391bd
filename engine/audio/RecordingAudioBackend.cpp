/*
 * Simulates playback on a clock of its own. Play stores a voice in voices_ and an entry in plays_,
 * later calls change the stored voice and append to changes_, and Advance moves the clock and the
 * unpaused voices. A voice is live exactly while it is in voices_; once it is stopped or has
 * ended, calls with its handle change nothing and log nothing. Handles count up, so an old one
 * does not come to mean a newer voice.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <cmath>

namespace eng {
namespace {

// A voice ends within half a sample of its clip's end, so frame times that add up
// to the length with rounding error still end it on that frame.
constexpr double kEndTolerance = 0.5 / AudioClip::kSampleRate;

}  // namespace

VoiceId RecordingAudioBackend::Play(const AudioClipRef& clip, const PlayOptions& options) {
  if (!clip) return kNoVoice;
  // Runs before the new voice is stored, or it would stop that one too; a null clip has already
  // returned and leaves the tune playing.
  if (options.role == VoiceRole::Music) StopMusic();
  const VoiceId voice = ++lastVoice_;
  PlayOptions clamped = options;
  clamped.volume = ClampVolume(options.volume);
  clamped.pitch = ClampPitch(options.pitch);
  voices_[voice] = VoiceRecord{clip, clamped, false, 0.0};
  // Logs the clamped values, not the ones asked for.
  plays_.push_back({voice, clip->name(), clamped.volume, clamped.pitch, clamped.loop, clamped.role, clock_});
  return voice;
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (VoiceRecord* live = Live(voice)) {
    live->options.volume = ClampVolume(volume);
    // Logged even when the value stays the same, unlike Pause and Resume, which log only a change
    // of state.
    Record(voice, ChangeKind::Volume, live->options.volume);
  }
}

void RecordingAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (VoiceRecord* live = Live(voice)) {
    live->options.pitch = ClampPitch(pitch);
    Record(voice, ChangeKind::Pitch, live->options.pitch);
  }
}

void RecordingAudioBackend::Pause(VoiceId voice) {
  VoiceRecord* live = Live(voice);
  if (!live || live->paused) return;
  live->paused = true;
  Record(voice, ChangeKind::Pause);
}

void RecordingAudioBackend::Resume(VoiceId voice) {
  VoiceRecord* live = Live(voice);
  if (!live || !live->paused) return;
  live->paused = false;
  Record(voice, ChangeKind::Resume);
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  if (voices_.erase(voice) > 0) Record(voice, ChangeKind::Stop);
}

void RecordingAudioBackend::StopMusic() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.options.role == VoiceRole::Music) {
      // Recorded before the erase, which makes the iterator and its key invalid.
      Record(it->first, ChangeKind::Stop);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void RecordingAudioBackend::StopAll() {
  for (const auto& [voice, record] : voices_) Record(voice, ChangeKind::Stop);
  voices_.clear();
}

VoiceState RecordingAudioBackend::State(VoiceId voice) const {
  const VoiceRecord* live = FindVoice(voice);
  if (!live) return VoiceState::Stopped;
  return live->paused ? VoiceState::Paused : VoiceState::Playing;
}

void RecordingAudioBackend::Advance(double seconds) {
  // Zero, negative and NaN steps leave the clock and the voices as they are.
  if (!(seconds > 0.0)) return;
  // The clock moves first, so an End entry carries the time at the end of the step, not the moment
  // within it when the clip ran out.
  clock_ += seconds;
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (AdvanceVoice(it->second, seconds)) {
      ++it;
    } else {
      Record(it->first, ChangeKind::End);
      it = voices_.erase(it);
    }
  }
}

bool RecordingAudioBackend::AdvanceVoice(VoiceRecord& voice, double seconds) {
  if (voice.paused) return true;
  const double length = voice.clip->lengthSeconds();
  // Position counts seconds of the clip, not of the clock: 0.5 s at pitch 2 moves it by 1 s.
  voice.position += seconds * voice.options.pitch;
  if (!voice.options.loop) return voice.position < length - kEndTolerance;
  // Keeps the overshoot: a 2 s loop at 1.9 s that moves 0.3 s lands at 0.2 s. A zero length is
  // skipped because fmod would give NaN.
  if (length > 0.0) voice.position = std::fmod(voice.position, length);
  return true;
}

const RecordingAudioBackend::VoiceRecord* RecordingAudioBackend::FindVoice(VoiceId voice) const {
  auto found = voices_.find(voice);
  return found == voices_.end() ? nullptr : &found->second;
}

RecordingAudioBackend::VoiceRecord* RecordingAudioBackend::Live(VoiceId voice) {
  auto found = voices_.find(voice);
  return found == voices_.end() ? nullptr : &found->second;
}

void RecordingAudioBackend::Record(VoiceId voice, ChangeKind kind, float value) {
  changes_.push_back({voice, kind, value, clock_});
}

void RecordingAudioBackend::ClearLogs() {
  // The clock and the handle counter are left alone, so later entries still follow on from earlier
  // ones.
  plays_.clear();
  changes_.clear();
}

}  // namespace eng
