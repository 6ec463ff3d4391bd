#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace game {

class CoinGenerator;

// The endless run's payout: no part of the run pays its coins, so when the run ends (its game-over panel is up)
// this sends every coin waiting below the generator to the diamond counter, once per run.
class EndlessCoinPayout : public eng::Component {
 public:
  // The crusher's generator; its static instance when the scene sets none.
  eng::Weak<CoinGenerator> mCoinGenerator;

  bool paid() const { return paidOut; }

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;

 private:
  bool paidOut = false;
};

}  // namespace game
