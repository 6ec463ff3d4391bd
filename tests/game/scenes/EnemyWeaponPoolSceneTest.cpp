// The weapon pools of the built level and endless scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/levels/EnemyPrefab.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelPickupPools.h"
#include "game/levels/NPC_Manager_Levels.h"
#include "game/play/EnemyFlail.h"
#include "game/play/EnemyWeaponPool.h"
#include "game/play/SceneRoutes.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace {

using testing_support::MenuSceneTest;

class EnemyWeaponPoolSceneTest : public MenuSceneTest {
 protected:
  const game::EnemyWeaponPool* Pool() {
    eng::Entity* holder = engine->scenes().activeScene()->FindEntity(game::enemy_parts::kWeaponPool);
    return holder ? holder->GetComponent<game::EnemyWeaponPool>() : nullptr;
  }
  // The pooled enemies of the active scene.
  std::vector<game::EnemyFlail*> Enemies() {
    std::vector<game::EnemyFlail*> enemies;
    engine->ForEachEntity([&](eng::Entity& e) {
      if (auto* ai = e.GetComponent<game::EnemyFlail>(); ai && e.CompareTag(game::enemy_parts::kEnemyTag)) {
        enemies.push_back(ai);
      }
    });
    return enemies;
  }
};

// Each level's scene holds the weapons its records are sure to need at once, built before the first wave. As the
// waves come and go, a kind gets more only while all of it is lent: a random-kind enemy holds one weapon of the
// kind it drew, never one of every kind. Levels 43 and 55 have records of random kind.
TEST_F(EnemyWeaponPoolSceneTest, ALevelSceneHoldsTheWeaponsItsEnemiesCanHaveInPlayAtOnce) {
  for (int level : {2, 6, 22, 43, 55}) {
    game::Manager_Menu::_levelSelectedToPlay = level;
    engine->scenes().LoadScene(game::scene_routes::kLevel);
    const game::EnemyWeaponPool* pool = Pool();
    ASSERT_NE(pool, nullptr) << "level " << level;
    const std::vector<int> expected =
        game::WeaponsInPlayAtOnce(Table()->Level(level), game::LevelPickupPools::kEnemies);
    ASSERT_EQ(pool->kindCount(), static_cast<int>(expected.size()));
    for (int kind = 1; kind <= pool->kindCount(); ++kind) {
      EXPECT_EQ(pool->Count(kind), expected[static_cast<std::size_t>(kind - 1)])
          << "level " << level << " kind " << kind;
    }
    int fixedKindRecords = 0;
    for (const game::Waves& wave : Table()->Level(level).numberOfWaves) {
      for (const game::NPC& record : wave.numberOfEnemies) {
        fixedKindRecords += wave.containsRandomEnemyType || record.npcType == game::NPCType::random ? 0 : 1;
      }
    }
    EXPECT_LE(pool->TotalCount(), fixedKindRecords) << "level " << level << ": a random-kind record reserved weapons";
    ASSERT_EQ(Enemies().size(), static_cast<std::size_t>(game::LevelPickupPools::kEnemies));
    Step(45);
    ASSERT_TRUE(Click("startButton")) << "level " << level;
    int mostInPlay = 0;
    std::vector<int> mostLent = expected;
    for (int frame = 0; frame < 900; ++frame) {  // waves come and go
      Step();
      int inPlay = 0;
      for (game::EnemyFlail* enemy : Enemies()) inPlay += enemy->entity().activeSelf() ? 1 : 0;
      mostInPlay = std::max(mostInPlay, inPlay);
      for (int kind = 1; kind <= pool->kindCount(); ++kind) {
        int& most = mostLent[static_cast<std::size_t>(kind - 1)];
        most = std::max(most, pool->LentCount(kind));
      }
    }
    EXPECT_GT(mostInPlay, 0) << "level " << level;
    for (int kind = 1; kind <= pool->kindCount(); ++kind) {
      EXPECT_EQ(pool->Count(kind), mostLent[static_cast<std::size_t>(kind - 1)])
          << "level " << level << " kind " << kind << ": built beyond what was reserved or lent at once";
    }
    for (game::EnemyFlail* enemy : Enemies()) {
      EXPECT_EQ(enemy->carriedWeapon() != nullptr, enemy->entity().activeSelf()) << "level " << level;
    }
  }
}

TEST_F(EnemyWeaponPoolSceneTest, TheEndlessSceneStartsWithAShareOfEachKind) {
  engine->scenes().LoadScene(game::scene_routes::kEndless);
  const game::EnemyWeaponPool* pool = Pool();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->kindCount(), game::EnemyFlail::kSharedKindCount);
  for (int kind = 1; kind <= pool->kindCount(); ++kind) EXPECT_EQ(pool->Count(kind), 2) << "kind " << kind;
}

}  // namespace
