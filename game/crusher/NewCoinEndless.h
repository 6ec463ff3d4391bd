#pragma once

#include "game/crusher/NewCoin.h"

namespace game {

// The endless run's coin: a NewCoin that stops with the endless game's pause. The menu's level-mode flag is clear
// there, so the scene sets its addition point.
class NewCoinEndless : public NewCoin {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  bool Paused() const override;
};

}  // namespace game
