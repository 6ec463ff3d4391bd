#pragma once

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Collider;
}

namespace game {

class TimeBomb;
class TimeBombManager;
class TimeBomb2Manager;

// On a time bomb's start volume: the player's start trigger reaching the bomb
// starts its count.
class TimeBombCountStarter : public eng::Component {
 public:
  static constexpr int kDigitBomb = 1;
  static constexpr int kNeedleBomb = 2;

  eng::Weak<TimeBombManager> mTBM1;
  eng::Weak<TimeBomb2Manager> mTBM2;
  // Which of the two it drives; any other value drives neither.
  int timeBombType = kDigitBomb;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  TimeBomb* Driven() const;
};

}  // namespace game
