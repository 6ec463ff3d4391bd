/*
 * Moves the camera forward at the manager's rise speed, and holds it still while there is no
 * manager or the flight is not in play.
 */
#include "game/bonus/CameraControllerBonusLevel.h"

#include "engine/core/Engine.h"
#include "game/bonus/GameManager_BonusLevel.h"

namespace game {

const eng::ClassInfo& CameraControllerBonusLevel::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<CameraControllerBonusLevel>(
      "CameraControllerBonusLevel", {}, &CameraController::GetClassInfo());
  return info;
}

void CameraControllerBonusLevel::Update() {
  const GameManager_BonusLevel* manager = GameManager_BonusLevel::_Instance.get();
  if (!manager || !manager->InPlay()) return;
  // Copied again on each frame in play, because the manager's ramps change the rise speed during
  // the flight.
  camMovSpeed = manager->currentRiseUpSpeed;
  MoveForward(eng::Engine::Current().time().deltaTime());
}

}  // namespace game
