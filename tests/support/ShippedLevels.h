#pragma once

#include <stdexcept>

#include "game/levels/LevelData.h"
#include "game/levels/LevelDataLoader.h"

namespace testing_support {

// The level table the game ships, loaded once for the whole suite.
inline const game::LevelData& ShippedLevels() {
  static const game::LevelData table = [] {
    auto result = game::LevelDataLoader::LoadFile(game::LevelDataLoader::DefaultPath());
    if (!result.levelData) throw std::runtime_error(result.error);
    return *result.levelData;
  }();
  return table;
}

}  // namespace testing_support
