/*
 * Turns the component's settings and calls into voices on the engine's audio backend. The source
 * holds handles, one in voice_ for its own clip and one per entry of oneShots_, so that later
 * volume, pitch, pause and stop calls can reach sounds already started. Play and PlayOneShot ask
 * PlayableBackend, which demands an active and enabled source; the other calls use Backend, so
 * Stop still works from OnDisable. With no backend, the setters still store their values for the
 * next sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace eng {

const ClassInfo& AudioSource::GetClassInfo() const {
  static const ClassInfo info = ClassInfo::Make<AudioSource>("AudioSource",
                                                             {{"Play", &AudioSource::Play},
                                                              {"Pause", &AudioSource::Pause},
                                                              {"UnPause", &AudioSource::UnPause},
                                                              {"Stop", &AudioSource::Stop}},
                                                             &Component::GetClassInfo());
  return info;
}

void AudioSource::SetVolume(float volume) {
  volume_ = AudioBackend::ClampVolume(volume);
  ApplyVolume();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = AudioBackend::ClampPitch(pitch);
  ApplyPitch();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::Play() {
  AudioBackend* backend = PlayableBackend();
  if (!backend) return;
  // Ends the previous run of the clip first; overwriting voice_ alone would leave that voice
  // playing with no handle to stop it.
  backend->Stop(voice_);
  const VoiceRole role = music ? VoiceRole::Music : VoiceRole::Source;
  voice_ = backend->Play(clip, {VolumeFor(1.0f), pitch_, loop, role});
}

void AudioSource::Pause() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  backend->Pause(voice_);
  for (const OneShot& shot : oneShots_) backend->Pause(shot.voice);
}

void AudioSource::UnPause() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  backend->Resume(voice_);
  for (const OneShot& shot : oneShots_) backend->Resume(shot.voice);
}

void AudioSource::Stop() {
  if (AudioBackend* backend = Backend()) {
    backend->Stop(voice_);
    for (const OneShot& shot : oneShots_) backend->Stop(shot.voice);
  }
  // The handles go even when there is no backend, so no later call addresses a voice from before
  // the stop.
  voice_ = kNoVoice;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  const AudioBackend* backend = Backend();
  return backend && voice_ != kNoVoice && backend->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Diagnostic("PlayOneShot without a clip on \"" + entity().name() + "\"");
    return;
  }
  AudioBackend* backend = PlayableBackend();
  if (!backend) return;
  // Pruning before each addition keeps the list from growing on a source that fires effects but
  // never changes volume or pitch.
  ForgetEndedOneShots(*backend);
  const VoiceId voice = backend->Play(oneShot, {VolumeFor(volumeScale), pitch_, false, VoiceRole::OneShot});
  // The scale is kept with the handle so ApplyVolume can work out this shot's volume again later.
  if (voice != kNoVoice) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::PlayClipAtPoint(const AudioClipRef& sound, const glm::vec3& /*position*/, float volume) {
  if (!sound) {
    Log::Diagnostic("PlayClipAtPoint without a clip");
    return;
  }
  // The handle is dropped, so no source's volume, mute or Stop reaches this sound.
  if (AudioBackend* backend = Backend()) backend->Play(sound, {volume, 1.0f, false, VoiceRole::OneShot});
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioBackend* AudioSource::Backend() {
  AudioSystem* system = AudioSystem::Find();
  return system ? &system->backend() : nullptr;
}

AudioBackend* AudioSource::PlayableBackend() const { return isActiveAndEnabled() ? Backend() : nullptr; }

float AudioSource::VolumeFor(float volumeScale) const {
  // Only the product is clamped: volume 0.5 with scale 3 gives 1.5 and plays at 1, and lowering
  // the volume to 0.2 then gives 0.6.
  return mute_ ? 0.0f : AudioBackend::ClampVolume(volume_ * volumeScale);
}

void AudioSource::ForgetEndedOneShots(const AudioBackend& backend) {
  // Paused one-shots are not Stopped, so they stay listed and UnPause can still find them.
  std::erase_if(oneShots_,
                [&backend](const OneShot& shot) { return backend.State(shot.voice) == VoiceState::Stopped; });
}

void AudioSource::ApplyVolume() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  ForgetEndedOneShots(*backend);
  backend->SetVolume(voice_, VolumeFor(1.0f));
  for (const OneShot& shot : oneShots_) backend->SetVolume(shot.voice, VolumeFor(shot.volumeScale));
}

void AudioSource::ApplyPitch() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  ForgetEndedOneShots(*backend);
  backend->SetPitch(voice_, pitch_);
  for (const OneShot& shot : oneShots_) backend->SetPitch(shot.voice, pitch_);
}

}  // namespace eng
