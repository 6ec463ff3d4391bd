/*
 * Sets the background clip's speed on each update from a constant or from the rise speed of the
 * current mode, divided by speedControlFactor: 5 with a factor of 2.5 plays at 2.
 */
#include "game/foundation/BgAnimSpeedController.h"

#include "game/foundation/GameManagerSeam.h"

namespace game {

const eng::ClassInfo& BgAnimSpeedController::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<BgAnimSpeedController>("BgAnimSpeedController", {});
  return info;
}

void BgAnimSpeedController::Update() {
  eng::Animation* anim = mAnim.Get();
  if (!anim || missingClipReported) return;
  if (!anim->GetClip(animName)) {
    anim->SetSpeed(animName, 0.0f);  // reports the missing clip, once
    // From here on Update returns early, even if the clip is added later.
    missingClipReported = true;
    return;
  }
  float speed = constantAnimSpeed;
  if (!useConstantValue) {
    speed =
        GameManagerSeam::LevelModeSelected() ? GameManagerSeam::LevelRiseSpeed() : GameManagerSeam::EndlessRiseSpeed();
  }
  anim->SetSpeed(animName, speed / speedControlFactor);
}

}  // namespace game
