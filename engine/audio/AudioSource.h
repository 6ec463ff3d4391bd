#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

// Plays clips for its entity through the engine's AudioSystem; without one it stays
// silent. There is no spatial sound: every source plays at its own volume.
//
// `clip`, `loop` and `music` are read when the clip starts. Volume, pitch and mute
// reach playing sounds at once, the source's own clip and its one-shots alike,
// so a fade is a volume change every frame.
//
// Only an active and enabled source plays: a call while it is not does nothing
// (set playOnAwake for a sound that should start with the source). Deactivating the
// entity, disabling or destroying the source stops everything it plays, and it does
// not pick up again when re-enabled unless playOnAwake starts it afresh.
class AudioSource : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;
  // Plays `clip` whenever the source becomes active and enabled.
  bool playOnAwake = false;
  // Plays on the channel kept for music, so effects can never cut it off.
  bool music = false;

  float volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  // Clamped to AudioBackend::kMinPitch..kMaxPitch.
  void SetPitch(float pitch);
  bool mute() const { return mute_; }
  // A muted source goes on playing, silently.
  void SetMute(bool mute);

  // Starts `clip` from the beginning; its one-shots go on.
  void Play();
  // Pauses and resumes the clip and the one-shots together.
  void Pause();
  void UnPause();
  // Stops the clip and the one-shots.
  void Stop();
  // The source's own clip is sounding: not paused, not ended, not stopped.
  bool isPlaying() const;

  // Plays `oneShot` once over whatever the source plays, at volume × volumeScale.
  // A volume of 0 still plays (and is recorded): the caller decides what is audible.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  // Plays a clip once without a source; it plays to its end even if scenes change.
  static void PlayClipAtPoint(const AudioClipRef& sound, const glm::vec3& position, float volume = 1.0f);

  const ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    VoiceId voice = kNoVoice;
    float volumeScale = 1.0f;
  };

  static AudioBackend* Backend();
  // The backend to start sounds on, or nullptr when this source must stay silent.
  AudioBackend* PlayableBackend() const;
  float VolumeFor(float volumeScale) const;
  void ForgetEndedOneShots(const AudioBackend& backend);
  void ApplyVolume();
  void ApplyPitch();

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  VoiceId voice_ = kNoVoice;
  std::vector<OneShot> oneShots_;
};

}  // namespace eng
