#pragma once

#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "game/art/EnemyArt.h"
#include "game/levels/EnemyPrefab.h"
#include "game/levels/LevelData.h"
#include "game/levels/NPCType.h"
#include "game/levels/NPC_AI_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// Whether `e` is a piece of a weapon's wreckage, hidden until the enemy breaks.
inline bool InBreakObject(const eng::Entity& e) {
  for (const eng::Entity* at = &e; at; at = at->parent()) {
    if (at->name() == game::enemy_parts::kBreakObject) return true;
  }
  return false;
}

// An engine with trigger volumes, and the enemies' art made once for the whole suite.
class EnemyArtTest : public EngineTest {
 protected:
  static void SetUpTestSuite() { art = std::make_unique<game::EnemyArt>(game::MakeEnemyArt()); }
  static void TearDownTestSuite() { art.reset(); }

  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem(std::make_unique<eng::PhysicsWorld>());
  }

  static inline std::unique_ptr<game::EnemyArt> art;
};

// One enemy built by the level's prefab in a scene with trigger volumes, from a one-level table whose one enemy
// record moves straight at speed 0. `DressSetup` lets a test add to the prefab's setup before the enemy is built.
class LevelEnemyTest : public EnemyArtTest {
 protected:
  void SetUp() override {
    EnemyArtTest::SetUp();
    levels.levelNumber.resize(1);
    levels.levelNumber[0].numberOfWaves.resize(1);
    game::Waves& wave = levels.levelNumber[0].numberOfWaves[0];
    wave.containsRandomEnemyType = false;
    wave.numberOfEnemies.resize(1);
    Record().movementType = game::MovementType::straightLine;
    Record().movementSpeed = 0.0f;
    Record().initialPosition = {0.0f, 0.0f, 5.0f};
    game::Manager_Menu::_IsLevelModeSelected = true;
    game::Manager_Menu::_levelSelectedToPlay = 1;

    player = &scene().CreateEntity("player");
    game::EnemySetup setup = BaseSetup();
    DressSetup(setup);
    root = &game::BuildEnemy(scene(), *art, setup);
    ai = root->GetComponent<game::NPC_AI_Levels>();
  }

  virtual void DressSetup(game::EnemySetup& /*setup*/) {}

  game::EnemySetup BaseSetup() {
    game::EnemySetup setup;
    setup.levelData = &levels;
    setup.player = player;
    setup.lookAtTarget = player;
    return setup;
  }
  game::NPC& Record() { return levels.levelNumber[0].numberOfWaves[0].numberOfEnemies[0]; }
  // The enemy put away and brought back as `kind`.
  void Spawn(game::NPCType kind) {
    Record().npcType = kind;
    root->SetActive(false);
    ai->SetValues(1, 1, 1);
    root->SetActive(true);
  }

  game::LevelData levels;
  eng::Entity* player = nullptr;
  eng::Entity* root = nullptr;
  game::NPC_AI_Levels* ai = nullptr;
};

}  // namespace testing_support
