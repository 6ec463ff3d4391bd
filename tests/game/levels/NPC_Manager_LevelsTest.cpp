#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/levels/LevelData.h"
#include "game/levels/NPC_Manager_Levels.h"
#include "tests/game/levels/WavesFixture.h"

namespace {

using game::NPC_Manager_Levels;
using testing_support::SpawnedEnemy;
using testing_support::StraightWave;
using Enemies = std::vector<SpawnedEnemy>;

class NPC_Manager_LevelsTest : public testing_support::WavesTest {};

TEST_F(NPC_Manager_LevelsTest, WaveOneSpawnsWhenTheManagerActivatesTheSpawner) {
  Build(5, testing_support::FourStages(3), 8);
  Step(2);
  EXPECT_TRUE(ActiveEnemies().empty());

  manager->DisplayInitialObjects();
  Step();
  EXPECT_EQ(ActiveEnemies(), (Enemies{{1, 1}, {1, 2}, {1, 3}}));
  EXPECT_EQ(spawner->CurrentWave(), 1);

  // Start runs once: deactivating and reactivating the spawner brings no second wave 1.
  spawner->entity().SetActive(false);
  spawner->entity().SetActive(true);
  Step(2);
  EXPECT_EQ(ActiveEnemies().size(), 3u);
}

TEST_F(NPC_Manager_LevelsTest, LevelWithoutWavesSpawnsNothingAtStart) {
  Build(5, {}, 8);
  manager->DisplayInitialObjects();
  Step(2);
  EXPECT_TRUE(ActiveEnemies().empty());
  EXPECT_EQ(ConsoleLines(NPC_Manager_Levels::kPoolTooSmallLine), 0);
}

TEST_F(NPC_Manager_LevelsTest, PoolOfEightWithThreeStillActiveAdmitsFiveOfEightNewEnemies) {
  Build(5, {StraightWave(1, 3, 30), StraightWave(2, 8, 60)}, 8);
  spawner->InstantiateEnemiesOfWaveNumber(1);
  ASSERT_EQ(ActiveEnemies(), (Enemies{{1, 1}, {1, 2}, {1, 3}}));

  spawner->InstantiateEnemiesOfWaveNumber(2);
  EXPECT_EQ(ActiveEnemies(), (Enemies{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}));
  EXPECT_EQ(spawner->CurrentWave(), 2);
  // The pool is long enough for the wave; only its entries were still busy, which is no set-up fault.
  EXPECT_EQ(ConsoleLines(NPC_Manager_Levels::kPoolTooSmallLine), 0);
}

TEST_F(NPC_Manager_LevelsTest, FreedPoolEntriesAreReusedInListOrder) {
  Build(5, {StraightWave(1, 4, 30), StraightWave(2, 2, 60)}, 4);
  spawner->InstantiateEnemiesOfWaveNumber(1);
  npcs[3]->SetActive(false);
  npcs[1]->SetActive(false);

  spawner->InstantiateEnemiesOfWaveNumber(2);
  EXPECT_EQ(ActiveEnemies(), (Enemies{{1, 1}, {2, 1}, {1, 3}, {2, 2}}));
}

TEST_F(NPC_Manager_LevelsTest, PoolShorterThanTheWaveLogsTheErrorAndSpawnsNothing) {
  Build(5, {StraightWave(1, 2, 30), StraightWave(2, 5, 60), StraightWave(3, 4, 90)}, 4);
  spawner->InstantiateEnemiesOfWaveNumber(2);
  EXPECT_EQ(ConsoleLines("Error : You have not enough NPCs in AllNpcs array on Npc manager Object."), 1);
  EXPECT_TRUE(ActiveEnemies().empty());
  EXPECT_EQ(spawner->CurrentWave(), 2);

  // Play goes on: the next wave that fits comes in.
  spawner->InstantiateEnemiesOfWaveNumber(3);
  EXPECT_EQ(ActiveEnemies().size(), 4u);
  EXPECT_EQ(ConsoleLines(NPC_Manager_Levels::kPoolTooSmallLine), 1);
}

TEST_F(NPC_Manager_LevelsTest, NamedActivationConfiguresEntryNMinusOneWithEnemyNOfTheCurrentWave) {
  for (int n : {1, 4, 10}) {
    SCOPED_TRACE(n);
    TearDown();
    SetUp();
    Build(5, {StraightWave(1, 10, 30), StraightWave(2, 10, 60)}, 10);
    spawner->InstantiateEnemiesOfWaveNumber(2);
    for (eng::Entity* npc : npcs) npc->SetActive(false);

    ASSERT_TRUE(spawner->CallMethod("ActivateEnemy_" + std::to_string(n)));
    EXPECT_TRUE(npcs[static_cast<std::size_t>(n - 1)]->activeSelf());
    EXPECT_EQ(ActiveEnemies(), (Enemies{{2, n}}));
  }
}

TEST_F(NPC_Manager_LevelsTest, RequestsBeyondThePoolOrTheTableSpawnNothing) {
  Build(5, {StraightWave(1, 2, 30), StraightWave(2, 2, 60)}, 8);
  struct Case {
    const char* what;
    int level;
    int wave;
  };
  for (const Case& c : {Case{"wave 0", 5, 0}, Case{"wave past the level's last", 5, 3},
                        Case{"level outside the table", 61, 1}, Case{"no level", 0, 1}}) {
    SCOPED_TRACE(c.what);
    manager->currentLevel = c.level;
    spawner->InstantiateEnemiesOfWaveNumber(c.wave);
    EXPECT_TRUE(ActiveEnemies().empty());
  }

  // An enemy the current wave lacks, or a pool entry past the pool's end.
  manager->currentLevel = 5;
  spawner->InstantiateEnemiesOfWaveNumber(1);
  for (eng::Entity* npc : npcs) npc->SetActive(false);
  spawner->ActivateEnemy(0, 2);
  spawner->ActivateEnemy(8, 0);
  spawner->ActivateEnemy(-1, 0);
  EXPECT_TRUE(ActiveEnemies().empty());
  spawner->ActivateEnemy(7, 1);
  EXPECT_EQ(ActiveEnemies(), (Enemies{{1, 2}}));
}

// Weapons of each kind a level's enemies are sure to need at once: the records of a kind, never more than the
// enemy pool. A record that may be any shared kind reserves nothing: it borrows what is free of the kind it
// draws, and the pool builds one only when that kind runs short.
TEST(WeaponsInPlayAtOnce, FollowsTheKindsTheLevelsRecordsAreSureToGive) {
  using game::NPCType;
  struct Wave {
    std::vector<NPCType> kinds;
    bool randomKinds = false;
  };
  struct Case {
    const char* what;
    std::vector<Wave> waves;
    int poolSize;
    std::map<int, int> expected;  // kind -> weapons; kinds not named: none
  };
  const std::vector<Case> cases = {
      {"no waves", {}, 28, {}},
      {"fixed kinds, summed over the waves",
       {{{NPCType::chainBat, NPCType::chainBat, NPCType::headerLayers}}, {{NPCType::chainBat, NPCType::flail}}},
       28,
       {{4, 3}, {17, 1}, {1, 1}}},
      {"a random record reserves no kind", {{{NPCType::random, NPCType::header_roundRot}}}, 28, {{18, 1}}},
      {"a random wave makes all its records random",
       {{{NPCType::flail_4Heads, NPCType::flail_4Heads}, true}, {{NPCType::flail_4Heads}}},
       28,
       {{16, 1}}},
      {"never more than the enemy pool",
       {{std::vector<NPCType>(5, NPCType::fullAxe)}, {std::vector<NPCType>(3, NPCType::fullAxe)}},
       6,
       {{7, 6}}},
  };
  for (const Case& c : cases) {
    game::LevelProperties level;
    for (const Wave& w : c.waves) {
      game::Waves& wave = level.numberOfWaves.emplace_back();
      wave.containsRandomEnemyType = w.randomKinds;
      for (NPCType kind : w.kinds) wave.numberOfEnemies.emplace_back().npcType = kind;
    }
    const std::vector<int> weapons = game::WeaponsInPlayAtOnce(level, c.poolSize);
    ASSERT_EQ(weapons.size(), 18u) << c.what;
    for (int kind = 1; kind <= 18; ++kind) {
      const auto named = c.expected.find(kind);
      EXPECT_EQ(weapons[static_cast<std::size_t>(kind - 1)], named == c.expected.end() ? 0 : named->second)
          << c.what << ", kind " << kind;
    }
  }
}

}  // namespace
