#pragma once

#include "game/foundation/I_MoveAndRotate.h"

namespace game {

// I_MoveAndRotate that stands still while the endless game is paused.
class I_MoveAndRotatePauseEndless : public I_MoveAndRotate {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  bool Held() const override;
};

}  // namespace game
