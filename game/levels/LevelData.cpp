/*
 * Looks up levels by their number, counted from 1, with HasLevel as the one range check behind
 * both other lookups.
 */
#include "game/levels/LevelData.h"

#include <stdexcept>
#include <string>

namespace game {

bool LevelData::HasLevel(int level) const {
  // Testing for 1 first keeps negative numbers away from the unsigned cast.
  return level >= 1 && static_cast<std::size_t>(level) <= levelNumber.size();
}

const LevelProperties& LevelData::Level(int level) const {
  if (!HasLevel(level)) throw std::out_of_range("no level " + std::to_string(level) + " in the level table");
  return levelNumber[static_cast<std::size_t>(level - 1)];
}

bool LevelData::IsBossLevel(int level) const { return HasLevel(level) && Level(level).isBossLevel; }

}  // namespace game
