#pragma once

#include "game/foundation/I_MoveAndRotate.h"

namespace game {

// I_MoveAndRotate that stands still while the level game is paused.
class I_MoveAndRotatePause : public I_MoveAndRotate {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  bool Held() const override;
};

}  // namespace game
