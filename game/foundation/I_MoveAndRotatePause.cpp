/*
 * Supplies the pause test that the inherited Update asks before moving.
 */
#include "game/foundation/I_MoveAndRotatePause.h"

#include "game/foundation/GameManagerSeam.h"

namespace game {

const eng::ClassInfo& I_MoveAndRotatePause::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<I_MoveAndRotatePause>("I_MoveAndRotatePause", {}, &I_MoveAndRotate::GetClassInfo());
  return info;
}

// Without a level manager this is false, so the entity keeps moving.
bool I_MoveAndRotatePause::Held() const { return GameManagerSeam::LevelGamePaused(); }

}  // namespace game
