// The weapon pools of the built level and endless scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/levels/EnemyPrefab.h"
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

// Each level's scene holds the weapons its records can have in play at once, built before the first wave.
TEST_F(EnemyWeaponPoolSceneTest, ALevelSceneHoldsTheWeaponsItsTableCanHaveInPlayAtOnce) {
  for (int level : {2, 6, 22, 55}) {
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
    ASSERT_EQ(Enemies().size(), static_cast<std::size_t>(game::LevelPickupPools::kEnemies));
    Step(45);
    ASSERT_TRUE(Click("startButton")) << "level " << level;
    int mostInPlay = 0;
    for (int frame = 0; frame < 900; ++frame) {  // waves come and go
      Step();
      int inPlay = 0;
      for (game::EnemyFlail* enemy : Enemies()) inPlay += enemy->entity().activeSelf() ? 1 : 0;
      mostInPlay = std::max(mostInPlay, inPlay);
    }
    EXPECT_GT(mostInPlay, 0) << "level " << level;
    for (int kind = 1; kind <= pool->kindCount(); ++kind) {
      EXPECT_EQ(pool->Count(kind), expected[static_cast<std::size_t>(kind - 1)])
          << "level " << level << " kind " << kind << ": nothing built beyond the table's reach";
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
