#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "game/art/EnemyArt.h"
#include "game/levels/EnemyPrefab.h"
#include "game/levels/LevelData.h"
#include "game/levels/NPCType.h"
#include "game/levels/NPC_AI_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "tests/support/EngineFixture.h"
#include "tools/bot/SceneView.h"

namespace {

bool InBreakObject(const eng::Entity& e) {
  for (const eng::Entity* at = &e; at; at = at->parent()) {
    if (at->name() == game::enemy_parts::kBreakObject) return true;
  }
  return false;
}

void CollectLinks(eng::Entity& entity, std::vector<eng::Entity*>& links) {
  for (eng::Entity* child : entity.children()) {
    if (!child->activeInHierarchy() || InBreakObject(*child)) continue;
    if (child->name().rfind("Chain", 0) == 0) links.push_back(child);
    CollectLinks(*child, links);
  }
}

// One enemy of the level's prefab standing still, shown with each weapon kind in turn.
class SceneViewTest : public testing_support::EngineTest {
 protected:
  static void SetUpTestSuite() { art = std::make_unique<game::EnemyArt>(game::MakeEnemyArt()); }
  static void TearDownTestSuite() { art.reset(); }

  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
    levels.levelNumber.resize(1);
    levels.levelNumber[0].numberOfWaves.resize(1);
    levels.levelNumber[0].numberOfWaves[0].numberOfEnemies.resize(1);
    Record().movementType = game::MovementType::straightLine;
    Record().movementSpeed = 0.0f;
    Record().initialPosition = {1.0f, 0.0f, 2.0f};
    game::Manager_Menu::_IsLevelModeSelected = true;
    game::Manager_Menu::_levelSelectedToPlay = 1;
    eng::Entity& player = scene().CreateEntity("player");
    game::EnemySetup setup;
    setup.levelData = &levels;
    setup.player = &player;
    setup.lookAtTarget = &player;
    root = &game::BuildEnemy(scene(), *art, setup);
  }

  game::NPC& Record() { return levels.levelNumber[0].numberOfWaves[0].numberOfEnemies[0]; }
  void Show(int kind) {
    Record().npcType = static_cast<game::NPCType>(kind);
    root->SetActive(false);
    root->GetComponent<game::NPC_AI_Levels>()->SetValues(1, 1, 1);
    root->SetActive(true);
    engine->Tick();
  }

  static std::unique_ptr<game::EnemyArt> art;
  game::LevelData levels;
  eng::Entity* root = nullptr;
};

std::unique_ptr<game::EnemyArt> SceneViewTest::art;

// A chain carries one contact volume for all its links; the bot must still see every link, where it is.
TEST_F(SceneViewTest, EveryLinkOfAnEnemysChainsIsSeenWhereItIs) {
  for (int kind = 1; kind <= game::kWeaponKindCount; ++kind) {
    Show(kind);
    std::vector<eng::Entity*> links;
    CollectLinks(*root, links);
    const bot::SceneView view = bot::SceneReader(*engine).Capture();
    ASSERT_EQ(view.enemies.size(), 1u) << "kind " << kind;
    const std::vector<glm::vec2>& seen = view.enemies.front().chain;
    for (const eng::Entity* link : links) {
      const glm::vec3 at = link->transform().position();
      const glm::vec2 onField{at.x, at.z};
      float nearest = 1e9f;
      for (const glm::vec2& p : seen) nearest = std::min(nearest, glm::length(p - onField));
      EXPECT_LT(nearest, 1e-3f) << link->name() << " of kind " << kind;
    }
    EXPECT_GE(seen.size(), links.size()) << "kind " << kind;
  }
}

}  // namespace
