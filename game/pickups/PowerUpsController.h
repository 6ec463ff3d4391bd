#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Entity;
}  // namespace eng

namespace game {

class GamePlayManager_Levels;

// Keeps stars (health back) and red spiky objects (health lost) coming ahead of the player, each kind on its
// own timer. The level scene takes its rates from the level, the endless scene from the endless manager; the
// menu's level-mode flag says which scene this is.
class PowerUpsController : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  using Pool = std::vector<eng::Weak<eng::Entity>>;

  static constexpr int kLevelSpawnPeriod = 40;
  static constexpr int kEndlessSpawnPeriod = 20;
  // A spawn lands this far beyond the player, plus the generation point.
  static constexpr float kSpawnDistance = 10.0f;
  static constexpr float kSpawnHalfWidth = 3.0f;
  static constexpr int kGenerationPointStep = 5;
  static constexpr int kGenerationPointLimit = 150;

  eng::Weak<eng::Entity> player;
  int collectableGenerationPoint = 2;
  std::vector<eng::Weak<eng::Entity>> allPowerIncreaseColletables;
  std::vector<eng::Weak<eng::Entity>> allPowerDecreaseColletables;

  const eng::ClassInfo& GetClassInfo() const override;

  // Computes the intervals from the rates and schedules the first spawns; the scene calls it once when play
  // begins. Level 1 waits for the end of its tutorial instead.
  void InstantiateInitialCollectables();
  // The end of the level-1 tutorial: the first level spawns follow a few seconds later.
  void InstantiateInitialPowerUpsForFirstTime();

  void InstantiatePowerIncreaseCollectable();
  void InstantiatePowerDecreaseCollectable();
  void InstantiatePowerIncreaseCollectable_Levels();  // NOLINT(readability-identifier-naming): the game's name
  void InstantiatePowerDecreaseCollectable_Levels();  // NOLINT(readability-identifier-naming): the game's name

  float PowerIncreaseInterval() const { return powerIncSpwTime; }
  float PowerDecreaseInterval() const { return powerDecSpwTime; }
  const glm::vec3& LastSpawnPosition() const { return mInstPosition; }

  // Shared with the other spawners of pickups ahead of the player.
  // The first entity of the pool that is not in play, in pool order.
  static eng::Entity* FirstInactive(const Pool& pool);
  // The generation point after a spawn: 5 further, back to 5 once it reaches the limit.
  static int AdvancedGenerationPoint(int point);
  // Seconds between spawns for a rate: `period` / `rate` in whole seconds.
  static float SpawnInterval(int period, int rate);

 private:
  void ScheduleLevelSpawns();
  void ScheduleEndlessSpawns();
  static bool LevelPlayRunning();
  static bool EndlessPlayRunning();
  // Places the first free entity of `pool` ahead of the player and activates it; nothing when none is free.
  void SpawnFrom(const Pool& pool);

  glm::vec3 mInstPosition{0.0f};
  float powerIncSpwTime = 0.0f;
  float powerDecSpwTime = 0.0f;
};

}  // namespace game
