#pragma once

#include <cstdint>
#include <vector>

#include "game/levels/BlackHolePickUp.h"
#include "game/levels/BombPickUp.h"
#include "game/levels/NPC.h"
#include "game/levels/PowerBooster.h"
#include "game/levels/TimeBombPickUpType1.h"
#include "game/levels/TimeBombPickUpType2.h"
#include "game/levels/WaveBooster.h"

namespace game {

// One wave of a level: its enemies, its pickups and the world z of its finish line.
struct Waves {
  std::int32_t totalWaveLength = 30;
  std::vector<PowerBooster> numberOfPowerBoosters;
  std::vector<WaveBooster> numberOfWaveBoosters;
  std::vector<BombPickUp> numberOfBombPickUps;
  std::vector<TimeBombPickUpType1> type1NumberOfTimeBombPickUps;
  std::vector<TimeBombPickUpType2> type2NumberOfTimeBombPickUps;
  std::vector<BlackHolePickUp> numberOfBlackHolePickUps;
  bool containsRandomEnemyType = true;
  std::vector<NPC> numberOfEnemies;

  friend bool operator==(const Waves&, const Waves&) = default;
};

}  // namespace game
