/*
 * Compares what SceneReader captures with the entities in the engine themselves. Each test walks
 * the entity tree on its own to collect what should be visible, then takes a SceneView and looks
 * in it for every collected entity by position. Enemies are checked through the links of their
 * chains, a bonus flight through its diamonds, which appear as helps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "game/levels/NPCType.h"
#include "game/play/SceneRoutes.h"
#include "game/scenes/BonusScene.h"
#include "tests/support/GameSystems.h"
#include "tests/support/LevelEnemyFixture.h"
#include "tests/support/ShippedLevels.h"
#include "tools/bot/SceneView.h"

namespace {

// Gathers links at any depth. An inactive child or one in a break object is skipped with its whole
// subtree, while a link is itself searched, so links nested below it are found too.
void CollectLinks(eng::Entity& entity, std::vector<eng::Entity*>& links) {
  for (eng::Entity* child : entity.children()) {
    if (!child->activeInHierarchy() || testing_support::InBreakObject(*child)) continue;
    if (child->name().rfind("Chain", 0) == 0) links.push_back(child);
    CollectLinks(*child, links);
  }
}

using SceneViewTest = testing_support::LevelEnemyTest;

// A chain carries one contact volume for all its links; the bot must still see every link, where it is.
TEST_F(SceneViewTest, EveryLinkOfAnEnemysChainsIsSeenWhereItIs) {
  for (int kind = 1; kind <= game::kWeaponKindCount; ++kind) {
    Spawn(static_cast<game::NPCType>(kind));
    engine->Tick();
    std::vector<eng::Entity*> links;
    CollectLinks(*root, links);
    const bot::SceneView view = bot::SceneReader(*engine).Capture();
    ASSERT_EQ(view.enemies.size(), 1u) << "kind " << kind;
    const std::vector<glm::vec2>& seen = view.enemies.front().chain;
    for (const eng::Entity* link : links) {
      const glm::vec3 at = link->transform().position();
      const glm::vec2 onField{at.x, at.z};
      float nearest = 1e9f;
      // The search starts at 1e9, so an empty chain fails for every link instead of passing.
      for (const glm::vec2& p : seen) nearest = std::min(nearest, glm::length(p - onField));
      EXPECT_LT(nearest, 1e-3f) << link->name() << " of kind " << kind;
    }
    // The view may hold more points than there are links, but not fewer; otherwise one point could
    // stand for two links lying together.
    EXPECT_GE(seen.size(), links.size()) << "kind " << kind;
  }
}

// Tests the children only: the caller must check that the starting entity itself is active.
void CollectDiamonds(const eng::Entity& entity, std::vector<const eng::Entity*>& diamonds) {
  for (const eng::Entity* child : entity.children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->tag() == "pick_diamond") diamonds.push_back(child);
    CollectDiamonds(*child, diamonds);
  }
}

using BonusSceneViewTest = testing_support::EngineTest;

// A flight has no enemies: the diamonds of the pattern shown are what the bot has to see, each where it is and
// as large as its trigger.
TEST_F(BonusSceneViewTest, TheDiamondsOfTheFlightsPatternAreSeenAsHelpsWithTheirVolumes) {
  testing_support::InstallGameSystems(*engine);
  engine->SetService<eng::PreferenceStore>(std::shared_ptr<eng::PreferenceStore>(eng::PreferenceStore::OpenInMemory()));
  engine->SetService<eng::Reachability>(std::make_shared<eng::Reachability>(eng::NetworkMode::Off));
  engine->scenes().Register(game::scene_routes::kBonus,
                            [](eng::Scene& s) { game::BuildBonusScene(s, testing_support::ShippedLevels()); });
  engine->scenes().LoadScene(game::scene_routes::kBonus);
  Step(2);

  std::vector<const eng::Entity*> diamonds;
  engine->ForEachEntity([&](eng::Entity& e) {
    if (e.name().rfind("pattern_", 0) == 0 && e.activeInHierarchy()) CollectDiamonds(e, diamonds);
  });
  // Without this an empty scene would pass, as zero helps would match zero diamonds.
  ASSERT_FALSE(diamonds.empty());
  const bot::SceneView view = bot::SceneReader(*engine).Capture();
  EXPECT_TRUE(view.flight);
  EXPECT_FALSE(view.inPlay) << "the start button is still to be pressed";
  EXPECT_TRUE(view.enemies.empty());
  EXPECT_TRUE(view.hazards.empty());
  ASSERT_EQ(view.helps.size(), diamonds.size());
  EXPECT_TRUE(view.HelpOnScreen());
  for (std::size_t i = 0; i < diamonds.size(); ++i) {
    const glm::vec3 at = diamonds[i]->transform().position();
    const bool seen = std::ranges::any_of(view.helps, [&](const bot::SceneView::Thing& help) {
      // Helps are placed relative to the camera along z: with cameraZ at 10, a diamond at world z
      // 14 is expected at 4. The id ties a help to its own entity, so with the equal counts
      // checked above no help is left over.
      return help.id == diamonds[i] && glm::length(help.at - glm::vec2(at.x, at.z - view.cameraZ)) < 1e-3f &&
             std::abs(help.halfSize.x - diamonds[i]->GetComponent<eng::SphereCollider>()->radius) < 1e-3f;
    });
    EXPECT_TRUE(seen) << diamonds[i]->parent()->name();
  }
}

}  // namespace
