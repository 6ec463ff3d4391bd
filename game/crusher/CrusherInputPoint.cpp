/*
 * Gives other code one static instance to reach, claimed in Awake, and plays the crushing clip on
 * request through its audio source.
 */
#include "game/crusher/CrusherInputPoint.h"

#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"

namespace game {

eng::Instance<CrusherInputPoint> CrusherInputPoint::_Instance{"CrusherInputPoint._Instance"};

const eng::ClassInfo& CrusherInputPoint::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<CrusherInputPoint>(
      "CrusherInputPoint", {{"PlayCrushSound", &CrusherInputPoint::PlayCrushSound}});
  return info;
}

void CrusherInputPoint::Awake() { _Instance.Claim(*this); }

void CrusherInputPoint::PlayCrushSound() {
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  // A sound setting of zero or an unset clip plays nothing; a setting of 0.5 plays at 0.05 after
  // the factor.
  if (volume <= 0.0f || !crushAudio) return;
  if (eng::AudioSource* source = mAudSrc.Get()) source->PlayOneShot(crushAudio, volume * kCrushVolumeFactor);
}

}  // namespace game
