#pragma once

#include "game/levels/HealthBarManager.h"

namespace game {

// The boss's health bar: full at 100 points, the red fill following a quarter of a second after each change.
class BossHealthBarManager : public HealthBarManager {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  int FullPoints() const override { return 100; }
  float RedDelay() const override { return 0.25f; }
};

}  // namespace game
