#include "game/crusher/NewCoinEndless.h"

#include "game/foundation/GameManagerSeam.h"

namespace game {

const eng::ClassInfo& NewCoinEndless::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<NewCoinEndless>("NewCoinEndless", {}, &NewCoin::GetClassInfo());
  return info;
}

// The game over leaves the run paused, but nothing is left to pause for: the coins finish their way to the
// counter.
bool NewCoinEndless::Paused() const {
  return GameManagerSeam::EndlessGamePaused() && !GameManagerSeam::EndlessRunOver();
}

}  // namespace game
