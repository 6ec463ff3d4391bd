#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace game {

class CoinGenerator;
class NewCoin;

// The endless run's payout: no part of the run pays its coins, so when the run ends (its game-over panel is up)
// this sends every coin waiting below the generator to the diamond counter, once per run. Pieces of the run's
// last break are still crushed after that; their coins follow the others as they drop.
class EndlessCoinPayout : public eng::Component {
 public:
  // The crusher's generator; its static instance when the scene sets none.
  eng::Weak<CoinGenerator> mCoinGenerator;

  bool paid() const { return paidOut; }

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;

 private:
  CoinGenerator* Generator() const;
  bool Sent(const NewCoin& coin) const;
  void SendLateCoins(CoinGenerator& generator);

  bool paidOut = false;
  // The coins already sent: each is sent once.
  std::vector<eng::Weak<NewCoin>> sent;
};

}  // namespace game
