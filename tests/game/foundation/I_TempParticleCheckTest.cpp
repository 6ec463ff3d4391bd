/*
 * Checks that I_TempParticleCheck shows one particle of its list at a time and wraps at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/foundation/I_TempParticleCheck.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class I_TempParticleCheckTest : public testing_support::FoundationTest {};

TEST_F(I_TempParticleCheckTest, ShowNextCyclesThroughTheParticlesOneAtATime) {
  auto& check = Make("preview").AddComponent<game::I_TempParticleCheck>();
  std::vector<eng::Entity*> particles;
  for (int i = 0; i < 3; ++i) {
    particles.push_back(&Make("particle" + std::to_string(i)));
    check.allParticles.emplace_back(particles.back());
  }
  // Indices count from 0 and the first call already moves on to 1; after 2 comes 0. Each round
  // looks at all three particles, so one left on from before would fail.
  for (int expected : {1, 2, 0, 1}) {
    ASSERT_TRUE(check.CallMethod("showNext"));
    EXPECT_EQ(check.shown(), expected);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(particles[i]->activeSelf(), i == expected) << expected << " " << i;
  }
}

TEST_F(I_TempParticleCheckTest, AnEmptyListShowsNothing) {
  auto& check = Make("preview").AddComponent<game::I_TempParticleCheck>();
  check.showNext();
  // With no entries there is no index to step to.
  EXPECT_EQ(check.shown(), 0);
}

}  // namespace
