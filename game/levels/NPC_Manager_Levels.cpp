/*
 * Brings the enemies of a wave into play by matching the wave's records with entries of a fixed
 * pool. A wave number is looked up in the current level's record, then each enemy gets an inactive
 * entry, which is configured and switched on. The current wave is kept as shared state, because
 * both Configure and the single-enemy activators read it. Wave and enemy numbers count from 1,
 * while pool and vector indices count from 0.
 */
#include "game/levels/NPC_Manager_Levels.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/LevelData.h"
#include "game/levels/NPC_AI_Levels.h"

namespace game {

namespace {

int CurrentLevel() {
  const GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  return manager ? manager->currentLevel : 0;
}

}  // namespace

// Adds up the records of all waves rather than taking the largest wave, since enemies of an
// earlier wave may still be in play when the next one comes. Three waves of 12 flails give 36,
// which a pool of 28 cuts to 28.
std::vector<int> WeaponsInPlayAtOnce(const LevelProperties& level, int enemyPoolSize) {
  std::vector<int> weapons(static_cast<std::size_t>(kWeaponKindCount), 0);
  for (const Waves& wave : level.numberOfWaves) {
    for (const NPC& record : wave.numberOfEnemies) {
      // Must come before KindOfRecord, which maps random to 1 and would count these enemies as
      // plain flails.
      if (wave.containsRandomEnemyType || record.npcType == NPCType::random) continue;
      ++weapons[static_cast<std::size_t>(NPC_AI_Levels::KindOfRecord(record) - 1)];
    }
  }
  for (int& count : weapons) count = std::min(count, enemyPoolSize);
  return weapons;
}

const eng::ClassInfo& NPC_Manager_Levels::GetClassInfo() const {
  using M = NPC_Manager_Levels;
  static const eng::ClassInfo info = eng::ClassInfo::Make<M>(
      "NPC_Manager_Levels", {{"InstantiateEnemiesOfWaveNumber", &M::InstantiateEnemiesOfWaveNumber},
                             {"ActivateEnemy_1", &M::ActivateEnemy_1},
                             {"ActivateEnemy_2", &M::ActivateEnemy_2},
                             {"ActivateEnemy_3", &M::ActivateEnemy_3},
                             {"ActivateEnemy_4", &M::ActivateEnemy_4},
                             {"ActivateEnemy_5", &M::ActivateEnemy_5},
                             {"ActivateEnemy_6", &M::ActivateEnemy_6},
                             {"ActivateEnemy_7", &M::ActivateEnemy_7},
                             {"ActivateEnemy_8", &M::ActivateEnemy_8},
                             {"ActivateEnemy_9", &M::ActivateEnemy_9},
                             {"ActivateEnemy_10", &M::ActivateEnemy_10}});
  return info;
}

void NPC_Manager_Levels::Start() {
  const LevelProperties* level = CurrentLevelRecord();
  // Checking for waves here lets a level without any start quietly instead of logging that wave 1
  // is missing.
  if (level && !level->numberOfWaves.empty()) InstantiateEnemiesOfWaveNumber(1);
}

const LevelProperties* NPC_Manager_Levels::CurrentLevelRecord() const {
  const int level = CurrentLevel();
  // The pointer refers into the level table, so it is good only as long as the table lives and is
  // not changed.
  if (mLevelData && mLevelData->HasLevel(level)) return &mLevelData->Level(level);
  eng::Log::Diagnostic("NPC_Manager_Levels: level " + std::to_string(level) + " is not in the level table");
  return nullptr;
}

const Waves* NPC_Manager_Levels::WaveOfCurrentLevel(int waveNumber) const {
  const LevelProperties* level = CurrentLevelRecord();
  if (!level) return nullptr;
  if (waveNumber < 1 || static_cast<std::size_t>(waveNumber) > level->numberOfWaves.size()) {
    eng::Log::Diagnostic("NPC_Manager_Levels: level " + std::to_string(CurrentLevel()) + " has no wave " +
                         std::to_string(waveNumber));
    return nullptr;
  }
  return &level->numberOfWaves[static_cast<std::size_t>(waveNumber - 1)];
}

void NPC_Manager_Levels::InstantiateEnemiesOfWaveNumber(int waveNumber) {
  // Stored before any enemy is set up, because Configure hands currentWave, not waveNumber, to the
  // enemy.
  currentWave = waveNumber;
  const Waves* wave = WaveOfCurrentLevel(waveNumber);
  if (!wave) return;
  const std::size_t enemyCount = wave->numberOfEnemies.size();
  // Compares against the whole pool, not the free entries. A wave of 30 with 28 entries spawns
  // nothing, while a wave that fits may still lose enemies below when entries are busy.
  if (allNPCs.size() < enemyCount) {
    eng::Log::Line(kPoolTooSmallLine);
    return;
  }
  for (std::size_t i = 0; i < enemyCount; ++i) {
    // Searched anew for each enemy, since the activation below takes the previous entry out of the
    // inactive ones.
    eng::Entity* npc = FirstInactiveNPC();
    if (!npc) continue;  // every entry is still in play: this enemy stays out
    // Must precede SetActive: activation places and dresses the enemy from the stored settings, so
    // the other order would show those of its previous use.
    Configure(*npc, static_cast<int>(i) + 1);
    npc->SetActive(true);
  }
}

// Uses the given slot instead of searching for an inactive one. A bad index or an expired entry
// ends the call without activating anything.
void NPC_Manager_Levels::ActivateEnemy(int poolIndex, int enemyIndex) {
  if (poolIndex < 0 || static_cast<std::size_t>(poolIndex) >= allNPCs.size()) return;
  const Waves* wave = WaveOfCurrentLevel(currentWave);
  if (!wave || enemyIndex < 0 || static_cast<std::size_t>(enemyIndex) >= wave->numberOfEnemies.size()) return;
  eng::Entity* npc = allNPCs[static_cast<std::size_t>(poolIndex)].Get();
  if (!npc) return;
  Configure(*npc, enemyIndex + 1);
  npc->SetActive(true);
}

// Each of these pairs a slot with the enemy of the same index: ActivateEnemy_3 sets up slot 2 with
// enemy 3.
void NPC_Manager_Levels::ActivateEnemy_1() { ActivateEnemy(0, 0); }
void NPC_Manager_Levels::ActivateEnemy_2() { ActivateEnemy(1, 1); }
void NPC_Manager_Levels::ActivateEnemy_3() { ActivateEnemy(2, 2); }
void NPC_Manager_Levels::ActivateEnemy_4() { ActivateEnemy(3, 3); }
void NPC_Manager_Levels::ActivateEnemy_5() { ActivateEnemy(4, 4); }
void NPC_Manager_Levels::ActivateEnemy_6() { ActivateEnemy(5, 5); }
void NPC_Manager_Levels::ActivateEnemy_7() { ActivateEnemy(6, 6); }
void NPC_Manager_Levels::ActivateEnemy_8() { ActivateEnemy(7, 7); }
void NPC_Manager_Levels::ActivateEnemy_9() { ActivateEnemy(8, 8); }
void NPC_Manager_Levels::ActivateEnemy_10() { ActivateEnemy(9, 9); }

eng::Entity* NPC_Manager_Levels::FirstInactiveNPC() const {
  for (const eng::Weak<eng::Entity>& entry : allNPCs) {
    eng::Entity* npc = entry.Get();
    // An entity already marked for destruction may be inactive too, but it must not be handed out
    // again.
    if (npc && !npc->activeSelf() && !npc->destroyPending()) return npc;
  }
  return nullptr;
}

void NPC_Manager_Levels::Configure(eng::Entity& npc, int enemyNumber) const {
  if (NPC_AI_Levels* ai = npc.GetComponent<NPC_AI_Levels>()) ai->SetValues(CurrentLevel(), currentWave, enemyNumber);
}

}  // namespace game
