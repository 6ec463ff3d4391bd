/*
 * Steps an entity carrying I_RightLeft frame by frame and checks its local x: it swings left
 * first, spends one frame on each turn, and leaves y and z alone.
 */
#include <gtest/gtest.h>

#include "game/foundation/I_RightLeft.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class I_RightLeftTest : public testing_support::FoundationTest {};

TEST_F(I_RightLeftTest, SwingsLeftFirstAndTurnsAtEachBoundWithoutMovingThatTick) {
  eng::Entity& e = Make("swing");
  auto& swing = e.AddComponent<game::I_RightLeft>();
  // The bound is tested before a move, not after: 0, -0.05 and -0.10 all lie inside 0.12, so three
  // moves run and x ends at -0.15.
  swing.moveValue = 0.12f;
  swing.speed = 3.0f;  // 0.05 a tick
  auto x = [&] { return e.transform().localPosition().x; };
  const float expected[] = {-0.05f, -0.10f, -0.15f};  // still inside the bound before each move
  for (float value : expected) {
    Step();
    EXPECT_NEAR(x(), value, 1e-5f);
  }
  EXPECT_FALSE(swing.movingRight());
  Step();  // past the bound: turns without moving
  EXPECT_NEAR(x(), -0.15f, 1e-5f);
  EXPECT_TRUE(swing.movingRight());
  Step();
  EXPECT_NEAR(x(), -0.10f, 1e-5f);
  Step(200);
  // 0.17 is the bound plus one step, 0.12 + 0.05, because a move may start just inside the bound.
  EXPECT_GE(x(), -0.17f - 1e-4f);
  EXPECT_LE(x(), 0.17f + 1e-4f);
}

TEST_F(I_RightLeftTest, MovesOnlyAlongTheLocalX) {
  eng::Entity& e = Make("swing");
  e.transform().SetLocalPosition({0.0f, 2.0f, 3.0f});
  e.AddComponent<game::I_RightLeft>();
  Step(100);
  EXPECT_FLOAT_EQ(e.transform().localPosition().y, 2.0f);
  EXPECT_FLOAT_EQ(e.transform().localPosition().z, 3.0f);
}

}  // namespace
