/*
 * Steps an entity carrying I_UpDown and checks its local y: down first, a turn that costs one
 * frame without movement, and x and z untouched.
 */
#include <gtest/gtest.h>

#include "game/foundation/I_UpDown.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class I_UpDownTest : public testing_support::FoundationTest {};

TEST_F(I_UpDownTest, SwingsDownFirstAndTurnsAtEachBoundWithoutMovingThatTick) {
  eng::Entity& e = Make("swing");
  auto& swing = e.AddComponent<game::I_UpDown>();
  // Frames that start at 0, -0.05 and -0.10 are inside 0.12 and move; the next starts at -0.15,
  // outside, and only turns.
  swing.moveValue = 0.12f;
  swing.speed = 3.0f;  // 0.05 a tick
  auto y = [&] { return e.transform().localPosition().y; };
  const float expected[] = {-0.05f, -0.10f, -0.15f};  // still inside the bound before each move
  for (float value : expected) {
    Step();
    EXPECT_NEAR(y(), value, 1e-5f);
  }
  EXPECT_FALSE(swing.movingUp());
  Step();  // past the bound: turns without moving
  EXPECT_NEAR(y(), -0.15f, 1e-5f);
  EXPECT_TRUE(swing.movingUp());
  Step();
  EXPECT_NEAR(y(), -0.10f, 1e-5f);
  Step(200);
  // The furthest overshoot is one step, 0.12 + 0.05 = 0.17; the extra 1e-4 covers rounding summed
  // over the frames.
  EXPECT_GE(y(), -0.17f - 1e-4f);
  EXPECT_LE(y(), 0.17f + 1e-4f);
}

TEST_F(I_UpDownTest, MovesOnlyAlongTheLocalY) {
  eng::Entity& e = Make("swing");
  e.transform().SetLocalPosition({2.0f, 0.0f, 3.0f});
  e.AddComponent<game::I_UpDown>();
  Step(100);
  EXPECT_FLOAT_EQ(e.transform().localPosition().x, 2.0f);
  EXPECT_FLOAT_EQ(e.transform().localPosition().z, 3.0f);
}

}  // namespace
