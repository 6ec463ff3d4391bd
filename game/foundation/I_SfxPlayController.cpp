/*
 * Each lifecycle callback passes its own moment to ApplyAt, which acts only on the one equal to
 * processAt.
 */
#include "game/foundation/I_SfxPlayController.h"

#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"

namespace game {

const eng::ClassInfo& I_SfxPlayController::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_SfxPlayController>("I_SfxPlayController", {});
  return info;
}

void I_SfxPlayController::Awake() { ApplyAt(ProcessAt::onAwake); }
void I_SfxPlayController::Start() { ApplyAt(ProcessAt::onStart); }
void I_SfxPlayController::OnEnable() { ApplyAt(ProcessAt::onEnable); }
void I_SfxPlayController::OnDisable() { ApplyAt(ProcessAt::onDisable); }

void I_SfxPlayController::ApplyAt(ProcessAt moment) {
  if (moment != processAt) return;
  // The stored setting is scaled by maxVolume: 0.5 with a maxVolume of 0.8 gives 0.4. Later
  // setting changes wait for the next matching callback.
  if (eng::AudioSource* source = mAudSrc.Get()) source->SetVolume(Prefs::Get(PrefKeys::kSoundVolume) * maxVolume);
}

}  // namespace game
