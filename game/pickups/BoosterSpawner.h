#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Entity;
}  // namespace eng

namespace game {

// The endless scene's pickups on timers: power boosters, wave boosters, bombs, time bombs, black holes and
// diamonds, each kind at the rate the endless manager sets, all landing further and further ahead of the
// player.
class BoosterSpawner : public eng::Component {
 public:
  using Pool = std::vector<eng::Weak<eng::Entity>>;

  static constexpr int kSpawnPeriod = 20;
  // Endless time bombs wait this long once the player's trigger starts them.
  static constexpr int kTimeBombCount = 10;

  eng::Weak<eng::Entity> player;
  int collectableGenerationPoint = 2;
  Pool allPowerBoosters;
  Pool allWaveBoosters;
  Pool allBombPickups;
  // Needle time bombs (TimeBomb2Manager).
  Pool allTimeBombPickUps;
  // Digit time bombs (TimeBombManager).
  Pool allTimeBombPickUpsT2;
  Pool allBlackHolePickUps;
  Pool allDiamondPickUps;

  const eng::ClassInfo& GetClassInfo() const override;

  void InstantiatePowerBooster();
  void InstantiateWaveBooster();
  void InstantiateBombPickUp();
  void InstantiateTimeBombPickUp();
  void InstantiateBlackHolePickUp();
  void InstantiateDiamondPickUp();

  const glm::vec3& LastSpawnPosition() const { return mInstPosition; }

 protected:
  void Start() override;

 private:
  struct XRange {
    float min;
    float max;
  };

  // Sets the kind's interval and schedules its first spawn, unless its rate switches it off.
  void ScheduleFirstSpawn(const char* method, int rate, float& interval, float firstDelay);
  // Places the first free entity of `pool` ahead of the player, still inactive; null when none is free.
  eng::Entity* PlaceNext(const Pool& pool, XRange range);
  void Spawn(const Pool& pool, XRange range);
  void SpawnTimeBomb();

  glm::vec3 mInstPosition{0.0f};
  float powerBoosterSpwTime = 0.0f;
  float waveBoosterSpwTime = 0.0f;
  float bombPickSpwTime = 0.0f;
  float timeBombPickSpawnTime = 0.0f;
  float blackHolePickSpawnTime = 0.0f;
  float diamondPickSpawnTime = 0.0f;
};

}  // namespace game
