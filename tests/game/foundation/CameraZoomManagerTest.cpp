/*
 * Exercises a component that keeps its first instance alive across scene loads, while a copy
 * arriving with a later scene removes itself.
 */
#include <gtest/gtest.h>

#include "game/foundation/CameraZoomManager.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using game::CameraZoomManager;

class CameraZoomManagerTest : public testing_support::FoundationTest {};

TEST_F(CameraZoomManagerTest, TheFirstLivesThroughSceneChangesAndLaterCopiesRemoveThemselves) {
  engine->scenes().Register("next",
                            [](eng::Scene& next) { next.CreateEntity("zoom").AddComponent<CameraZoomManager>(); });
  CameraZoomManager& first = Make("zoom").AddComponent<CameraZoomManager>();
  EXPECT_EQ(CameraZoomManager::instance.get(), &first);
  // The weak handle would read null if the first instance were destroyed with its scene, where a
  // plain reference would dangle.
  const eng::Weak<CameraZoomManager> handle(first);

  engine->scenes().LoadScene("next");
  // Gives the load and the copy's removal time to finish before counting.
  Step(2);
  ASSERT_TRUE(handle.Get());
  EXPECT_EQ(CameraZoomManager::instance.get(), &first);
  int live = 0;
  engine->ForEachEntity([&](eng::Entity& e) { live += e.GetComponent<CameraZoomManager>() ? 1 : 0; });
  EXPECT_EQ(live, 1);
}

}  // namespace
