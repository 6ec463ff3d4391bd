/*
 * Answers the black hole's questions from the level scene's game manager and shows a warning on
 * one level. The manager is looked up anew on each call; without one there are no skins, no
 * vibration and no panel.
 */
#include "game/pickups/BlackHoleManager.h"

#include "engine/core/Entity.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/levels/GamePlayManager_Levels.h"

namespace game {

const eng::ClassInfo& BlackHoleManager::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<BlackHoleManager>("BlackHoleManager", {}, &BlackHoleClassInfo());
  return info;
}

bool BlackHoleManager::GamePaused() const { return GameManagerSeam::LevelGamePaused(); }

const std::vector<eng::SpriteRef>* BlackHoleManager::DiscSprites() const {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  return manager ? &manager->allDiscSprites : nullptr;
}

bool BlackHoleManager::CanDeviceVibrate() const {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  return manager && manager->canDeviceVibrate;
}

void BlackHoleManager::ShowRevivePanel() {
  if (GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get()) manager->ShowRevivePanel();
}

// Only ever switches the warning on: on a level other than 10, or without a manager, alertObj
// keeps whatever active state it had.
void BlackHoleManager::OnActivated() {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  if (!manager || manager->currentLevel != kAlertLevel) return;
  if (eng::Entity* alert = alertObj.Get()) alert->SetActive(true);
}

}  // namespace game
