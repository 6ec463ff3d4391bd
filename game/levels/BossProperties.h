#pragma once

#include <cstdint>

namespace game {

// The boss of a boss level.
struct BossProperties {
  // Bosses the boss scene holds; `bossType` is 1-based within them.
  static constexpr std::int32_t kBossKindCount = 3;

  std::int32_t bossType = 1;
  bool randomType = false;
};

}  // namespace game
