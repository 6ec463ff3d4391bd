#pragma once

#include <cstdint>

namespace game {

// The boss of a boss level.
struct BossProperties {
  // Bosses the boss scene holds; `bossType` is 1-based within them.
  static constexpr std::int32_t kBossKindCount = 3;

  static constexpr std::int32_t kMaxDamagePoints = 100;
  static constexpr float kMaxSpinSpeedFactor = 4.0f;

  std::int32_t bossType = 1;
  bool randomType = false;
  // The boss's health lost to one registered strike on its body (an arm strike costs half, at least 1): with a
  // strike at most every five sweeps, it sets how long the fight lasts.
  std::int32_t damagePoints = 10;
  // How much faster than its kind's own speed the boss's arms spin.
  float spinSpeedFactor = 1.0f;

  friend bool operator==(const BossProperties&, const BossProperties&) = default;
};

}  // namespace game
