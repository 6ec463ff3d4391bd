/*
 * Ties I_MoveAndRotate's holding to the endless game's pause: Held asks GameManagerSeam at each
 * call, so no pause state is stored here.
 */
#include "game/endless/I_MoveAndRotatePauseEndless.h"

#include "game/foundation/GameManagerSeam.h"

namespace game {

const eng::ClassInfo& I_MoveAndRotatePauseEndless::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_MoveAndRotatePauseEndless>(
      "I_MoveAndRotatePauseEndless", {}, &I_MoveAndRotate::GetClassInfo());
  return info;
}

bool I_MoveAndRotatePauseEndless::Held() const { return GameManagerSeam::EndlessGamePaused(); }

}  // namespace game
