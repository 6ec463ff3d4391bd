#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/NPCType.h"
#include "tests/support/LevelEnemyFixture.h"
#include "tools/bot/SceneView.h"

namespace {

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
      for (const glm::vec2& p : seen) nearest = std::min(nearest, glm::length(p - onField));
      EXPECT_LT(nearest, 1e-3f) << link->name() << " of kind " << kind;
    }
    EXPECT_GE(seen.size(), links.size()) << "kind " << kind;
  }
}

}  // namespace
