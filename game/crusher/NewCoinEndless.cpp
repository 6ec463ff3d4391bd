#include "game/crusher/NewCoinEndless.h"

#include "game/foundation/GameManagerSeam.h"

namespace game {

const eng::ClassInfo& NewCoinEndless::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<NewCoinEndless>("NewCoinEndless", {}, &NewCoin::GetClassInfo());
  return info;
}

bool NewCoinEndless::Paused() const { return GameManagerSeam::EndlessGamePaused(); }

}  // namespace game
