#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

// A playing sound, as the backend knows it. Handles are never reused, so a stale one
// simply reads as stopped; kNoVoice is what a play that could not start returns.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceState { Stopped, Playing, Paused };

// Who asked for a sound: a source playing its own clip, a source's one-shot (or a
// clip played at a point), or the music source, which has a channel to itself.
enum class VoiceRole { Source, OneShot, Music };

struct PlayOptions {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed: 2 plays an octave up in half the time
  bool loop = false;
  VoiceRole role = VoiceRole::Source;
};

// Where sounds go: the sound device, or a recorder for headless runs and tests.
class AudioBackend {
 public:
  // Tries to open the sound device. When there is none, says so in one diagnostic
  // line and returns a silent recording backend, so the game runs on without sound.
  static std::unique_ptr<AudioBackend> OpenDevice();
  // The same with the device opener given; an opener that fails returns nullptr and
  // describes the failure in `error`.
  using DeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string& error)>;
  static std::unique_ptr<AudioBackend> OpenDevice(const DeviceOpener& opener);

  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 3.0f;
  static float ClampVolume(float volume);
  static float ClampPitch(float pitch);

  virtual ~AudioBackend() = default;

  // A null clip plays nothing and returns kNoVoice.
  virtual VoiceId Play(const AudioClipRef& clip, const PlayOptions& options) = 0;
  // Controls of a stopped or unknown voice do nothing.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  virtual VoiceState State(VoiceId voice) const = 0;
  bool IsPlaying(VoiceId voice) const { return State(voice) == VoiceState::Playing; }

  // Scales every voice, e.g. for the game's sound switch.
  virtual void SetMasterVolume(float volume) = 0;
  virtual float masterVolume() const = 0;

  // Called once a frame with the frame's real duration.
  virtual void Advance(double seconds) = 0;
};

}  // namespace eng
