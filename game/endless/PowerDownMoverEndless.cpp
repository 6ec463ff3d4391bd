/*
 * Feeds the endless game's pause state, read through GameManagerSeam, to the base mover as its
 * hold condition, and registers PowerDownMover's class info as parent.
 */
#include "game/endless/PowerDownMoverEndless.h"

#include "game/foundation/GameManagerSeam.h"

namespace game {

const eng::ClassInfo& PowerDownMoverEndless::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<PowerDownMoverEndless>("PowerDownMoverEndless", {}, &PowerDownMover::GetClassInfo());
  return info;
}

bool PowerDownMoverEndless::Held() const { return GameManagerSeam::EndlessGamePaused(); }

}  // namespace game
