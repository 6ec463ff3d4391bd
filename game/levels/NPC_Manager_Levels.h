#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

struct LevelData;
struct LevelProperties;
struct Waves;

// How many weapons of each kind (index kind - 1 of the level kinds) the enemies of `level` are sure to need at
// once: one for each enemy record of that kind, at most one for each of the `enemyPoolSize` enemies. A record of
// random kind needs one weapon of the kind it draws, which it cannot know before: it borrows what is free of
// that kind, and the pool builds one more only when all of that kind are lent: N such enemies at once carry N
// weapons in all, and the pool keeps no more of a kind than were ever lent at once.
std::vector<int> WeaponsInPlayAtOnce(const LevelProperties& level, int enemyPoolSize);

// The enemy spawner of the level scene: brings in the enemies of a wave from the scene's pool. Wave 1 comes
// when the spawner's entity first runs (the level manager activates it); the stage lines ask for waves 2..4.
class NPC_Manager_Levels : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  // Logged when the pool holds fewer entries than the wave has enemies; the wave then spawns nothing.
  static constexpr const char* kPoolTooSmallLine =
      "Error : You have not enough NPCs in AllNpcs array on Npc manager Object.";

  // The level table; it outlives the scene.
  const LevelData* mLevelData = nullptr;
  // Enemy entities, each carrying NPC_AI_Levels, all inactive at first.
  std::vector<eng::Weak<eng::Entity>> allNPCs;

  const eng::ClassInfo& GetClassInfo() const override;

  // Spawns the enemies of wave `waveNumber` (1-based) of the current level.
  void InstantiateEnemiesOfWaveNumber(int waveNumber);
  // Configures pool entry `poolIndex` with enemy `enemyIndex` + 1 of the current wave and activates it.
  void ActivateEnemy(int poolIndex, int enemyIndex);
  // Pool entry n - 1 with enemy n of the current wave.
  void ActivateEnemy_1();
  void ActivateEnemy_2();
  void ActivateEnemy_3();
  void ActivateEnemy_4();
  void ActivateEnemy_5();
  void ActivateEnemy_6();
  void ActivateEnemy_7();
  void ActivateEnemy_8();
  void ActivateEnemy_9();
  void ActivateEnemy_10();

  int CurrentWave() const { return currentWave; }

 protected:
  void Start() override;

 private:
  // The current level's record, or nullptr (with a diagnostic) when the table has none.
  const LevelProperties* CurrentLevelRecord() const;
  // Wave `waveNumber` of the current level, or nullptr (with a diagnostic) when the table has none.
  const Waves* WaveOfCurrentLevel(int waveNumber) const;
  eng::Entity* FirstInactiveNPC() const;
  void Configure(eng::Entity& npc, int enemyNumber) const;

  int currentWave = 1;
};

}  // namespace game
