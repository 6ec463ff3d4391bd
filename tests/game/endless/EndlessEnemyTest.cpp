/*
 * Checks how pooled endless enemies follow the interval settings held by a manager: the kinds they
 * take, the weapons the shared pool builds for them, when a spawner brings them back and how a
 * miss is counted. The fixture publishes the manager as the shared instance, so a test changes the
 * interval by writing its fields directly. Enemies take those values on activation, so the tests
 * switch pool entities off and on and then look at the behaviour, the weapon pool or the manager's
 * miss count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/endless/GamePlayManager.h"
#include "game/endless/NPC_AI_Endless.h"
#include "game/endless/NPC_Manager.h"
#include "game/endless/NPC_Reset.h"
#include "game/levels/EnemyPrefab.h"
#include "game/play/EnemyWeaponPool.h"
#include "tests/support/LevelEnemyFixture.h"

namespace {

using game::GamePlayManager;

// A pool of endless enemies built by the enemy prefab as the endless scene builds them, and an endless
// manager that never starts, published so the enemies read the interval in force.
class EndlessEnemyTest : public testing_support::EnemyArtTest {
 protected:
  void SetUp() override {
    EnemyArtTest::SetUp();
    eng::Entity& holder = scene().CreateEntity("manager");
    // The entity is switched off before the component joins it; the other way round, start-up
    // could run and replace the values that the tests write.
    holder.SetActive(false);
    manager = &holder.AddComponent<GamePlayManager>();
    GamePlayManager::_Instance.set(manager);
    // Play is the default here, because the spawner brings out enemies only while this panel is
    // current.
    manager->currentPanel = GamePlayManager::kGamePlayPanel;
    player = &scene().CreateEntity("player");
    game::EnemySetup setup;
    setup.player = player;
    setup.lookAtTarget = player;
    setup.addBehaviour = [](eng::Entity& root) -> game::EnemyFlail& {
      return root.AddComponent<game::NPC_AI_Endless>();
    };
    // The downcast holds because the callback above creates an NPC_AI_Endless; if one callback
    // changes, the other has to follow.
    setup.addResetVolume = [](eng::Entity& volume, game::EnemyFlail& behaviour) {
      volume.AddComponent<game::NPC_Reset>().mAI = static_cast<game::NPC_AI_Endless*>(&behaviour);
    };
    // The pool size of 4 is where the weapon counts of 4 in the tests come from.
    pool = game::BuildEnemyPool(scene(), *art, setup, 4, {});  // weapons built as kinds come into play
  }

  game::NPC_AI_Endless& Ai(int i) const {
    return *pool[static_cast<std::size_t>(i)]->GetComponent<game::NPC_AI_Endless>();
  }
  // Reactivates the first enemy once per draw and gathers the kinds it took. Switching it off
  // first makes every round a new activation, even if it was already active. The enemy is left
  // active.
  std::set<int> KindsOver(int draws) {
    std::set<int> kinds;
    for (int i = 0; i < draws; ++i) {
      pool[0]->SetActive(false);
      pool[0]->SetActive(true);
      kinds.insert(Ai(0).NPC_currentType);
    }
    return kinds;
  }

  GamePlayManager* manager = nullptr;
  eng::Entity* player = nullptr;
  std::vector<eng::Entity*> pool;
};

TEST_F(EndlessEnemyTest, KindsStayWithinTheIntervalsRange) {
  manager->availableEnemy = 6;
  manager->includeAllPreviousEnemies = false;
  EXPECT_EQ(KindsOver(50), (std::set<int>{6}));
  manager->includeAllPreviousEnemies = true;
  // With six kinds drawn at roughly equal odds, 400 draws make it practically impossible to miss
  // one.
  EXPECT_EQ(KindsOver(400), (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(EndlessEnemyTest, TheWeaponPoolHoldsNoMoreOfAKindThanAreInPlayAtOnce) {
  const game::EnemyWeaponPool& weapons = *Ai(0).weaponPool.Get();
  EXPECT_EQ(weapons.kindCount(), game::EnemyFlail::kSharedKindCount);
  EXPECT_EQ(weapons.TotalCount(), 0);
  manager->availableEnemy = 6;
  manager->includeAllPreviousEnemies = false;
  for (eng::Entity* e : pool) e->SetActive(true);
  // Four enemies of kind 6 are out together, so four weapons had to be built.
  EXPECT_EQ(weapons.Count(6), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Ai(i).carriedWeapon()->name(), "chainAxe");
  for (eng::Entity* e : pool) e->SetActive(false);
  // Deactivation hands the weapons back without destroying them, so the count of 4 further down
  // still stands.
  EXPECT_EQ(weapons.LentCount(6), 0);

  manager->includeAllPreviousEnemies = true;
  KindsOver(200);  // one enemy at a time
  for (int kind = 1; kind <= 5; ++kind) EXPECT_EQ(weapons.Count(kind), 1) << "kind " << kind;
  EXPECT_EQ(weapons.Count(6), 4);
  // One weapon for each of the kinds 1 to 5, plus the four of kind 6 from before, makes 9.
  EXPECT_EQ(weapons.TotalCount(), 9);
}

TEST_F(EndlessEnemyTest, AnActiveEnemyKeepsItsSettingsWhenTheIntervalChanges) {
  manager->availableEnemy = 2;
  manager->npcMaxSpeed = 0.5f;
  pool[0]->SetActive(true);
  manager->availableEnemy = 9;
  manager->npcMaxSpeed = 8.0f;
  Step(3);
  EXPECT_EQ(Ai(0).NPC_currentType, 2);
  EXPECT_FLOAT_EQ(Ai(0).movementSpeed, 0.5f);
}

TEST_F(EndlessEnemyTest, TheSpawnerSkipsAFullPoolAndSpawnsOnlyInPlay) {
  eng::Entity& holder = scene().CreateEntity("spawner");
  holder.SetActive(false);
  auto& spawner = holder.AddComponent<game::NPC_Manager>();
  for (eng::Entity* e : pool) spawner.allNPCs.emplace_back(*e);
  manager->currentPanel = GamePlayManager::kPausePanel;
  // Activated only now, so the spawner starts with its list filled and the pause panel current.
  holder.SetActive(true);
  Step(300);
  for (eng::Entity* e : pool) EXPECT_FALSE(e->activeSelf());

  manager->currentPanel = GamePlayManager::kGamePlayPanel;
  for (eng::Entity* e : pool) e->SetActive(true);
  spawner.InstantiateNPC();  // the whole pool is out: nothing, and the ticks go on
  Step(1);
  pool[2]->SetActive(false);
  // Turns the delay from seconds into frames at 60 a second. The cast rounds down, and the 2 extra
  // frames cover that and the spawning frame itself.
  Step(static_cast<int>(spawner.InstantiateDelay() * 60.0f) + 2);
  // The other three are still out, so this is the one enemy the spawner could pick.
  EXPECT_TRUE(pool[2]->activeSelf());
}

TEST_F(EndlessEnemyTest, TheMissLineTakesTheEnemyOutAndCountsAMiss) {
  pool[1]->SetActive(true);
  eng::Entity& line = scene().CreateEntity("missLine");
  line.SetTag("npc_reset");
  line.AddComponent<eng::BoxCollider>(glm::vec3(10.0f, 1.0f, 0.2f));
  game::NPC_Reset* reset = pool[1]->GetComponentInChildren<game::NPC_Reset>(true);
  ASSERT_NE(reset, nullptr);
  manager->OnNPC_missed();  // the warning is spent
  reset->RunTriggerEnter(*line.GetComponent<eng::Collider>());
  EXPECT_FALSE(pool[1]->activeSelf());
  EXPECT_EQ(manager->MissedNPCs(), 1);
  reset->RunTriggerEnter(*line.GetComponent<eng::Collider>());  // already gone: not counted twice
  EXPECT_EQ(manager->MissedNPCs(), 1);
}

}  // namespace
