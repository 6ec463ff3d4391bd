#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// One difficulty step of an endless run; it starts when the camera has travelled the previous one's length.
struct Interval {
  std::int32_t intervalTime = 30;          // length in world units of camera travel (seconds at rise speed 1)
  std::int32_t availableEnemy = 1;         // highest enemy kind
  bool includeAllPreviousEnemies = false;  // kinds drawn from 1..availableEnemy instead of exactly it
  std::int32_t npcRotationType = 1;        // highest rotation kind: 1 rest, 2 swing, 3 spin
  bool haveRandomRotationType = false;     // rotation kind drawn from 1..npcRotationType
  float npcMaxSpeed = 1.0f;                // walking speed is drawn from 0.5 to this
};

// How often each endless pickup comes, per 20 seconds; 0 switches a kind off.
struct EndlessSpawnRates {
  std::int32_t powerIncrease_sr = 1;    // NOLINT(readability-identifier-naming): the game's names
  std::int32_t powerDecrease_sr = 1;    // NOLINT(readability-identifier-naming)
  std::int32_t powerBooster_sr = 1;     // NOLINT(readability-identifier-naming)
  std::int32_t waveBooster_sr = 1;      // NOLINT(readability-identifier-naming)
  std::int32_t bombPickUp_sr = 1;       // NOLINT(readability-identifier-naming)
  std::int32_t timeBombPickUp_sr = 1;   // NOLINT(readability-identifier-naming)
  std::int32_t blackHolePickUp_sr = 1;  // NOLINT(readability-identifier-naming)
  std::int32_t diamondPickUp_sr = 1;    // NOLINT(readability-identifier-naming)
};

// The content of the endless scene's manager, read from data/endless.json.
struct EndlessSettings {
  static constexpr float kSlowestEnemy = 0.5f;
  static constexpr std::int32_t kMostEnemyKinds = 14;
  static constexpr std::int32_t kMostRotationKinds = 3;

  float riseUpSpeed = 1.0f;
  float enemySpawnRate = 1.0f;  // enemies per second
  EndlessSpawnRates spawnRates;
  // Where the run starts: the interval in force, the camera depth at which the next one starts, and whether
  // one remains.
  std::int32_t currentInterval = -1;
  std::int32_t currentIntervalCompletionTimeLimit = 0;
  bool canCheckIntervalTime = true;
  std::vector<Interval> endlessModeIntervals;
  std::vector<std::string> allRandomHints;
};

}  // namespace game
