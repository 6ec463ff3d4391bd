#include "game/crusher/EndlessCoinPayout.h"

#include "game/crusher/CoinGenerator.h"
#include "game/foundation/GameManagerSeam.h"

namespace game {

const eng::ClassInfo& EndlessCoinPayout::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<EndlessCoinPayout>("EndlessCoinPayout", {});
  return info;
}

void EndlessCoinPayout::Update() {
  if (paidOut || !GameManagerSeam::EndlessRunOver()) return;
  CoinGenerator* generator = mCoinGenerator.Get();
  if (!generator) generator = CoinGenerator::_Instance.get();
  if (!generator) return;
  paidOut = true;
  generator->AddCoins();
}

}  // namespace game
