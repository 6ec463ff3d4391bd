#pragma once

#include <cstdint>
#include <vector>

#include "game/levels/BossProperties.h"
#include "game/levels/Waves.h"

namespace game {

// One level: its rise speed, spawn rates, boss flag and waves.
struct LevelProperties {
  // Level mode plays the first four waves as its stages.
  static constexpr int kStageCount = 4;
  // The rise boost stops adding at 5 units/s, so a level's own target stays within it.
  static constexpr float kMaxRiseUpSpeed = 5.0f;
  // Stars and spiky objects spawn every 40 / rate seconds (integer division); above 40 the period would be 0.
  static constexpr std::int32_t kMaxSpawnRate = 40;

  float levelRiseUpSpeed = 1.0f;
  bool isBossLevel = false;
  BossProperties bossProperties;
  std::int32_t powerIncrease_SR = 1;  // NOLINT(readability-identifier-naming): the table's field name
  std::int32_t powerDecrease_SR = 1;  // NOLINT(readability-identifier-naming): the table's field name
  std::vector<Waves> numberOfWaves;

  friend bool operator==(const LevelProperties&, const LevelProperties&) = default;
};

}  // namespace game
