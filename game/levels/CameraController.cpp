/*
 * Carries the camera forward each frame at the rise speed of the manager for the selected mode,
 * chosen by the menu's static flag. The speed is copied into `camMovSpeed` before each step, so a
 * value written there from outside is replaced before it can move anything. In endless mode the
 * distance travelled also drives progress, by starting the next interval.
 */
#include "game/levels/CameraController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/endless/GamePlayManager.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/menu/Manager_Menu.h"

namespace game {

const eng::ClassInfo& CameraController::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<CameraController>("CameraController", {});
  return info;
}

void CameraController::Awake() {
  eng::Log::Line(std::string("Camera Level Mode : ") + (Manager_Menu::_IsLevelModeSelected ? "True" : "False"));
}

void CameraController::Update() {
  if (Manager_Menu::_IsLevelModeSelected) {
    FollowLevelManager();
  } else {
    FollowEndlessManager();
  }
}

void CameraController::FollowLevelManager() {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  if (!manager || manager->currentPanel != GamePlayManager_Levels::kGamePlayPanel) return;
  camMovSpeed = manager->currentRiseUpSpeed;
  MoveForward(eng::Engine::Current().time().deltaTime());
}

void CameraController::FollowEndlessManager() {
  GamePlayManager* manager = GamePlayManager::_Instance.get();
  if (!manager) return;
  camMovSpeed = manager->currentRiseUpSpeed;
  MoveForward(eng::Engine::Current().time().deltaTime());
  const float depth = transform().position().z;
  // Depth is read after the move, so the limit is compared with this frame's position. One update
  // starts at most one interval, even if the camera has passed further.
  if (manager->canCheckIntervalTime && depth >= static_cast<float>(manager->currentIntervalCompletionTimeLimit)) {
    manager->StartInterval(manager->currentInterval + 1);
  }
}

void CameraController::MoveForward(float deltaTime) {
  transform().Translate(glm::vec3(0.0f, 0.0f, camMovSpeed * deltaTime), eng::Space::Self);
}

void CameraController::ReportState(nlohmann::json& dump) const {
  dump["camera"] = {{"z", transform().position().z}, {"camMovSpeed", camMovSpeed}};
}

}  // namespace game
