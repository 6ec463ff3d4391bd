/*
 * Steps a one-second inversion through two turns and checks that the component flips the sign of z
 * in the rotation speed of the mover it points to.
 */
#include <gtest/gtest.h>

#include "game/foundation/ToAndFroRotation.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class ToAndFroRotationTest : public testing_support::FoundationTest {};

TEST_F(ToAndFroRotationTest, ReversesTheZRotationEveryInvertTime) {
  eng::Entity& e = Make("saw");
  auto& mover = e.AddComponent<game::I_MoveAndRotate>();
  mover.rotationSpeed = {10.0f, 20.0f, 90.0f};
  auto& toAndFro = e.AddComponent<game::ToAndFroRotation>();
  toAndFro.mRotScr = &mover;
  toAndFro.rotInvertTime = 1.0f;
  Step(60);  // started in frame 1, so the first turn is due a frame later
  EXPECT_FLOAT_EQ(mover.rotationSpeed.z, 90.0f);
  Step(1);
  EXPECT_FLOAT_EQ(mover.rotationSpeed.z, -90.0f);
  EXPECT_FLOAT_EQ(mover.rotationSpeed.x, 10.0f);
  EXPECT_FLOAT_EQ(mover.rotationSpeed.y, 20.0f);
  // Another 60 frames make one more second, so -90 turns back to 90.
  Step(60);
  EXPECT_FLOAT_EQ(mover.rotationSpeed.z, 90.0f);
}

}  // namespace
