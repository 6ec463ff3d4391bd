#pragma once

#include "game/levels/HealthBarManager.h"

namespace game {

// The player's health bar in boss levels: full at 14 points.
class HealthBarManager_bosslevel : public HealthBarManager {  // NOLINT(readability-identifier-naming): the game's name
 public:
  static constexpr int kBossLevelFullPoints = 14;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  int FullPoints() const override { return kBossLevelFullPoints; }
};

}  // namespace game
