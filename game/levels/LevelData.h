#pragma once

#include <vector>

#include "game/levels/LevelProperties.h"

namespace game {

// The level table: entry n - 1 describes level n.
struct LevelData {
  static constexpr int kLevelCount = 60;

  std::vector<LevelProperties> levelNumber;

  // True for 1..number of entries.
  bool HasLevel(int level) const;
  // Entry level - 1; throws std::out_of_range for a level the table does not hold.
  const LevelProperties& Level(int level) const;
  // False for a level the table does not hold.
  bool IsBossLevel(int level) const;

  friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace game
