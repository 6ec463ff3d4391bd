/*
 * Checks that MoveDown keeps an I_MoveAndRotate mover disabled for the first 1.5 seconds and then
 * lets it run.
 */
#include <gtest/gtest.h>

#include "game/foundation/MoveDown.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class MoveDownTest : public testing_support::FoundationTest {};

TEST_F(MoveDownTest, HoldsTheMoverForTheFirstSecondAndAHalf) {
  eng::Entity& e = Make("crusherHead");
  auto& mover = e.AddComponent<game::I_MoveAndRotate>();
  mover.translationSpeed = {0.0f, 0.0f, -6.0f};
  auto& moveDown = e.AddComponent<game::MoveDown>();
  moveDown.mMoverScript = &mover;
  Step(FramesFor(1.5));
  EXPECT_FALSE(mover.enabled());
  EXPECT_FLOAT_EQ(e.transform().position().z, 0.0f);
  Step(1);
  EXPECT_TRUE(mover.enabled());
  // Movement is looked for one frame after enabling, so the test holds whichever of the two
  // components updates first.
  Step(1);
  EXPECT_LT(e.transform().position().z, 0.0f);
}

}  // namespace
