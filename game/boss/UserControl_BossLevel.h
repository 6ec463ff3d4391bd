#pragma once

#include "engine/core/LifeToken.h"
#include "game/boss/HealthBarManager_bosslevel.h"
#include "game/play/LevelFlailControl.h"

namespace game {

class Game_Manager_BossLevel;

// On the player's pivot entity in the boss scene: the level-flow control with no rise speed of its own (the
// pivot moves only by steering) and 14 health points after a revival.
class UserControl_BossLevel : public LevelFlailControl {  // NOLINT(readability-identifier-naming): the game's name
 public:
  eng::Weak<Game_Manager_BossLevel> mGameManager;

  const eng::ClassInfo& GetClassInfo() const override;
  LevelFlowManager* Flow() const override;
  int RevivedLives() const override { return HealthBarManager_bosslevel::kBossLevelFullPoints; }
};

}  // namespace game
