#pragma once

namespace game {

// How many enemies and pickups of each kind the level scene holds in its pools. A
// wave may list at most this many of a kind; the level table loader refuses more.
struct LevelPickupPools {
  static constexpr int kEnemies = 28;
  static constexpr int kPowerBoosters = 3;
  static constexpr int kWaveBoosters = 3;
  static constexpr int kBombs = 6;
  static constexpr int kDigitTimeBombs = 3;
  static constexpr int kNeedleTimeBombs = 3;
  static constexpr int kBlackHoles = 2;
  // Stars and spiky objects come on timers, never more than a few on screen at once.
  static constexpr int kStars = 4;
  static constexpr int kSpikyObjects = 4;
};

}  // namespace game
