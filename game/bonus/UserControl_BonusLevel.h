#pragma once

#include "engine/core/LifeToken.h"
#include "game/play/LevelFlailControl.h"

namespace game {

class GameManager_BonusLevel;

// On the player's pivot entity in the bonus flight: the level-flow control carried at the flight's rise speed,
// with no push at the top edge. Nothing in the flight strikes the player, so its health rules never run.
class UserControl_BonusLevel : public LevelFlailControl {  // NOLINT(readability-identifier-naming): the game's name
 public:
  eng::Weak<GameManager_BonusLevel> mGameManager;

  const eng::ClassInfo& GetClassInfo() const override;
  LevelFlowManager* Flow() const override;
};

}  // namespace game
