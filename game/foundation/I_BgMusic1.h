#pragma once

#include "engine/app/StateReporter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Statics.h"

namespace game {

// The music player: one source plays the menu music or the music of the play scenes, switching between
// them with a fade of 0.1 per 0.1 s and following the stored "MUSIC_VOLUME". The first player lives for
// the whole run of the app; a later copy removes its whole entity as it is created. While the app is out
// of focus the game is frozen (time scale 0) and the music paused.
class I_BgMusic1 : public eng::Component,  // NOLINT(readability-identifier-naming): the game's name
                   public eng::StateReporter {
 public:
  static eng::Instance<I_BgMusic1> _instance;  // NOLINT(readability-identifier-naming): the game's name

  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef menuAudio;
  eng::AudioClipRef gamePlayAudio;

  const eng::ClassInfo& GetClassInfo() const override;
  // "music": the clip on the source ("" for none), its volume and whether it plays.
  void ReportState(nlohmann::json& dump) const override;

  // Switch to the menu music: fades the other music out first.
  void SetMenuAudio();
  // Switch to the play music: always dips to silence first, even when the play music is already on.
  void SetGPAudio();
  // Fades to exactly 0; the clip goes on playing silently.
  void StopMenuAudio();

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;

 private:
  // One call of a switch to `target`, repeated by the delayed call `method` while a fade-out runs.
  void SwitchTo(const eng::AudioClipRef& target, const char* method, bool dipWhenAlreadyOn);
  static void PutOn(eng::AudioSource& source, const eng::AudioClipRef& target);
  static void LowerOneStep(eng::AudioSource& source);
  static float StoredMusicVolume();
  void OnFocusLost();
  void OnFocusRegained();

  float prevTimeScale = 1.0f;
};

}  // namespace game
