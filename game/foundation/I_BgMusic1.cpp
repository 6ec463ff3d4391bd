#include "game/foundation/I_BgMusic1.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"

namespace game {
namespace {

constexpr float kFadeStep = 0.1f;
constexpr float kFadeInterval = 0.1f;
// Float tenths do not add up: 0.3 less three steps of 0.1 leaves a trace above 0. A trace that small
// counts as silence, so a fade takes one step per tenth of volume and no extra one.
constexpr float kSilence = 1e-3f;

const std::string& NameOf(const eng::AudioClipRef& clip) {
  static const std::string none;
  return clip ? clip->name() : none;
}

eng::Time& Clock() { return eng::Engine::Current().time(); }

}  // namespace

eng::Instance<I_BgMusic1> I_BgMusic1::_instance{"I_BgMusic1._instance"};

const eng::ClassInfo& I_BgMusic1::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<I_BgMusic1>("I_BgMusic1", {{"SetMenuAudio", &I_BgMusic1::SetMenuAudio},
                                                      {"SetGPAudio", &I_BgMusic1::SetGPAudio},
                                                      {"StopMenuAudio", &I_BgMusic1::StopMenuAudio}});
  return info;
}

// ---------------------------------------------------------------- creation and start

void I_BgMusic1::Awake() {
  if (!_instance.Claim(*this)) {
    // Destroying only marks the entity until the end of the next frame; switched off as well, nothing of
    // the copy wakes, runs, draws or sounds meanwhile.
    entity().Destroy();
    entity().SetActive(false);
    return;
  }
  eng::Engine::Current().scenes().DontDestroyOnLoad(entity());
}

void I_BgMusic1::Start() {
  if (_instance.get() != this) return;
  if (eng::AudioSource* source = mAudSrc.Get()) source->SetVolume(StoredMusicVolume());
  SetMenuAudio();
}

// ---------------------------------------------------------------- switching

void I_BgMusic1::SetMenuAudio() { SwitchTo(menuAudio, "SetMenuAudio", false); }

void I_BgMusic1::SetGPAudio() { SwitchTo(gamePlayAudio, "SetGPAudio", true); }

void I_BgMusic1::SwitchTo(const eng::AudioClipRef& target, const char* method, bool dipWhenAlreadyOn) {
  eng::AudioSource* source = mAudSrc.Get();
  if (!source) return;
  const bool targetOn = NameOf(source->clip) == NameOf(target);
  if (source->volume() > 0.0f && (!targetOn || dipWhenAlreadyOn)) {
    LowerOneStep(*source);
    Invoke(method, kFadeInterval);
    return;
  }
  if (!targetOn) {
    PutOn(*source, target);
  } else if (!source->isPlaying()) {
    source->Play();
  }
  source->SetVolume(StoredMusicVolume());
}

void I_BgMusic1::PutOn(eng::AudioSource& source, const eng::AudioClipRef& target) {
  if (source.isPlaying()) source.Stop();
  source.clip = target;
  source.Play();
}

void I_BgMusic1::StopMenuAudio() {
  eng::AudioSource* source = mAudSrc.Get();
  if (!source) return;
  if (source->volume() > 0.0f) {
    LowerOneStep(*source);
    Invoke("StopMenuAudio", kFadeInterval);
    return;
  }
  source->SetVolume(0.0f);
}

void I_BgMusic1::LowerOneStep(eng::AudioSource& source) {
  const float lowered = source.volume() - kFadeStep;
  source.SetVolume(lowered < kSilence ? 0.0f : lowered);
}

// The store keeps a damaged value as it is; reading it gives one within 0..1 and says so once.
float I_BgMusic1::StoredMusicVolume() { return Prefs::Get(PrefKeys::kMusicVolume); }

// ---------------------------------------------------------------- focus

void I_BgMusic1::OnApplicationFocus(bool focused) {
  if (focused) {
    OnFocusRegained();
  } else {
    OnFocusLost();
  }
}

// A fade under way is abandoned: the volume stays where it was, and the next switch finishes the job.
void I_BgMusic1::OnFocusLost() {
  eng::Time& time = Clock();
  if (time.timeScale() == 0.0f) return;
  CancelInvoke();
  eng::AudioSource* source = mAudSrc.Get();
  if (source && source->isPlaying()) source->Pause();
  prevTimeScale = time.timeScale();
  time.SetTimeScale(0.0f);
}

void I_BgMusic1::OnFocusRegained() {
  Clock().SetTimeScale(prevTimeScale);
  eng::AudioSource* source = mAudSrc.Get();
  if (source && !source->isPlaying()) source->UnPause();
}

// ---------------------------------------------------------------- state dump

void I_BgMusic1::ReportState(nlohmann::json& dump) const {
  if (_instance.get() != this) return;
  const eng::AudioSource* source = mAudSrc.Get();
  dump["music"] = {{"clip", source ? NameOf(source->clip) : std::string()},
                   {"volume", source ? source->volume() : 0.0f},
                   {"playing", source && source->isPlaying()}};
}

}  // namespace game
