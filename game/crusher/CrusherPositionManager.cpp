/*
 * Places the crusher once in Start, scaled by the screen's aspect, and starts or stops the listed
 * animators when the pause and resume methods are called. The position is not updated if the
 * screen changes size later.
 */
#include "game/crusher/CrusherPositionManager.h"

#include "engine/core/Transform.h"
#include "game/crusher/CrusherRandom.h"

namespace game {

eng::Instance<CrusherPositionManager> CrusherPositionManager::_Instance{"CrusherPositionManager._Instance"};

const eng::ClassInfo& CrusherPositionManager::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<CrusherPositionManager>(
      "CrusherPositionManager",
      {{"OnGamePause", &CrusherPositionManager::OnGamePause}, {"OnGameResume", &CrusherPositionManager::OnGameResume}});
  return info;
}

void CrusherPositionManager::Awake() { _Instance.Claim(*this); }

void CrusherPositionManager::Start() { transform().SetLocalPosition({CornerAspect() * kCornerX, kHeight, kCornerZ}); }

void CrusherPositionManager::OnGamePause() { SetAnimatorSpeed(0.0f); }

// Resuming sets the speed to 1 whatever it was before the pause, so an animator listed here cannot
// keep a speed of its own.
void CrusherPositionManager::OnGameResume() { SetAnimatorSpeed(1.0f); }

void CrusherPositionManager::SetAnimatorSpeed(float speed) {
  for (const eng::Weak<eng::Animator>& animator : allAnimators) {
    if (eng::Animator* a = animator.Get()) a->speed = speed;
  }
}

}  // namespace game
