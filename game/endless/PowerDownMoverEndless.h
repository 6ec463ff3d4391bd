#pragma once

#include "game/pickups/PowerDownMover.h"

namespace game {

// PowerDownMover held while the endless game is paused.
class PowerDownMoverEndless : public PowerDownMover {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  bool Held() const override;
};

}  // namespace game
