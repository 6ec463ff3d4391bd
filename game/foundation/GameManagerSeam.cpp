#include "game/foundation/GameManagerSeam.h"

#include "game/levels/GamePlayManager_Levels.h"
#include "game/menu/Manager_Menu.h"

namespace game {

bool GameManagerSeam::LevelModeSelected() { return Manager_Menu::_IsLevelModeSelected.get(); }

bool GameManagerSeam::LevelGamePaused() {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  return manager && manager->isPaused;
}

float GameManagerSeam::LevelRiseSpeed() {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  return manager ? manager->currentRiseUpSpeed : 0.0f;
}

// The endless and boss managers arrive with their modes; until then nothing is
// paused there and nothing rises.
bool GameManagerSeam::EndlessGamePaused() { return false; }
float GameManagerSeam::EndlessRiseSpeed() { return 0.0f; }
bool GameManagerSeam::BossGamePaused() { return false; }

}  // namespace game
