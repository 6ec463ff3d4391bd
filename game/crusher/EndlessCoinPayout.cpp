/*
 * Polls for the end of the endless run and then starts the generator's payout once. From then on
 * each tick looks for coins that dropped later and sends them one by one. The sent list keeps the
 * two steps from sending a coin twice.
 */
#include "game/crusher/EndlessCoinPayout.h"

#include <algorithm>

#include "game/crusher/CoinGenerator.h"
#include "game/crusher/NewCoin.h"
#include "game/foundation/GameManagerSeam.h"

namespace game {
namespace {

std::vector<NewCoin*> CoinsBelow(const CoinGenerator& generator) {
  std::vector<NewCoin*> coins;
  generator.entity().GetComponentsInChildren(coins, true);
  return coins;
}

}  // namespace

const eng::ClassInfo& EndlessCoinPayout::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<EndlessCoinPayout>("EndlessCoinPayout", {});
  return info;
}

CoinGenerator* EndlessCoinPayout::Generator() const {
  CoinGenerator* generator = mCoinGenerator.Get();
  return generator ? generator : CoinGenerator::_Instance.get();
}

void EndlessCoinPayout::Update() {
  if (!GameManagerSeam::EndlessRunOver()) return;
  CoinGenerator* generator = Generator();
  // paidOut is still false here, so a missing generator only delays the payout to a later tick.
  if (!generator) return;
  if (paidOut) {
    SendLateCoins(*generator);
    return;
  }
  paidOut = true;
  generator->AddCoins();
  for (NewCoin* coin : CoinsBelow(*generator)) sent.emplace_back(*coin);
}

bool EndlessCoinPayout::Sent(const NewCoin& coin) const {
  return std::any_of(sent.begin(), sent.end(), [&coin](const eng::Weak<NewCoin>& s) { return s.Get() == &coin; });
}

void EndlessCoinPayout::SendLateCoins(CoinGenerator& generator) {
  for (NewCoin* coin : CoinsBelow(generator)) {
    // A sent coin stays below the generator until its random delay ends; without this check each
    // tick would send it again.
    if (Sent(*coin)) continue;
    sent.emplace_back(*coin);
    coin->AddCoinToTotal();
  }
}

}  // namespace game
