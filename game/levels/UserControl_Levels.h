#pragma once

#include "engine/core/LifeToken.h"
#include "game/play/LevelFlailControl.h"

namespace game {

class GamePlayManager_Levels;

// On the player's pivot entity in the level scene: the level-flow control whose push at the top edge raises the
// level's rise speed.
class UserControl_Levels : public LevelFlailControl {  // NOLINT(readability-identifier-naming): the game's name
 public:
  eng::Weak<GamePlayManager_Levels> mGameManager;

  const eng::ClassInfo& GetClassInfo() const override;
  LevelFlowManager* Flow() const override;

 protected:
  bool PushesRiseSpeed() const override { return true; }
};

}  // namespace game
