/*
 * Checks what two broken-off pieces do once they are shown: the chain part and the ball. A piece
 * is built inactive, gets its mover and settings, and is then switched on. The results are read
 * from its parent, its place and the speeds left in the mover.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/crusher/BallRagdoll.h"
#include "game/crusher/ChainPieceController.h"
#include "game/foundation/I_MoveAndRotate.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using testing_support::VecNear;

class ChainPieceControllerTest : public testing_support::FoundationTest {};

TEST_F(ChainPieceControllerTest, AShownPartDriftsAndTurnsAtRandomWithinItsLimitsAndCanLeaveItsParent) {
  eng::Entity& owner = Make("owner");
  owner.transform().SetPosition({2.0f, 0.0f, 3.0f});
  eng::Entity& part = MakeInactive("part", &owner);
  auto& mover = part.AddComponent<game::I_MoveAndRotate>();
  auto& drift = part.AddComponent<game::ChainPieceController>();
  drift.mMotionScript = &mover;
  drift.rotate = true;
  drift.translate = true;
  drift.translateSpeed = 2;
  drift.removeParent = true;
  // Switched on after the fields are set, so the start-up code finds the mover and the flags in
  // place.
  part.SetActive(true);
  EXPECT_EQ(part.parent(), nullptr);
  EXPECT_TRUE(VecNear(part.transform().position(), {2.0f, 0.0f, 3.0f})) << "it keeps its place in the world";
  EXPECT_EQ(std::abs(mover.rotationSpeed.y), game::ChainPieceController::kSpin);
  for (float speed : {mover.translationSpeed.x, mover.translationSpeed.z}) {
    // Whole numbers from -2 to 1 pass, so with translateSpeed 2 the upper limit itself is not a
    // valid speed.
    EXPECT_GE(speed, -2.0f);
    EXPECT_LE(speed, 1.0f);
    EXPECT_EQ(speed, std::round(speed));
  }
}

TEST_F(ChainPieceControllerTest, WithNothingAskedThePartStaysPutUnderItsParent) {
  eng::Entity& owner = Make("owner");
  eng::Entity& part = MakeInactive("part", &owner);
  auto& mover = part.AddComponent<game::I_MoveAndRotate>();
  part.AddComponent<game::ChainPieceController>().mMotionScript = &mover;
  part.SetActive(true);
  EXPECT_EQ(part.parent(), &owner);
  EXPECT_TRUE(VecNear(mover.rotationSpeed, glm::vec3(0.0f)));
  EXPECT_TRUE(VecNear(mover.translationSpeed, glm::vec3(0.0f)));
}

TEST_F(ChainPieceControllerTest, ABrokenOffBallLeavesItsOwnerAndRollsAwayOnAHeadingDownTheScreen) {
  eng::Entity& owner = Make("owner");
  eng::Entity& ball = MakeInactive("ball", &owner);
  auto& mover = ball.AddComponent<game::I_MoveAndRotate>();
  ball.AddComponent<game::BallRagdoll>().mMotionScript = &mover;
  ball.SetActive(true);
  EXPECT_EQ(ball.parent(), nullptr);
  const float heading = ball.transform().localEulerAngles().y;
  // Euler angles may come back negative: -170 becomes 190, which the range below can judge.
  const float wrapped = heading < 0.0f ? heading + 360.0f : heading;
  EXPECT_GE(wrapped, 159.5f);
  EXPECT_LE(wrapped, 199.5f);
  // Sixty frames are one second. Even at heading 159.5 the ball covers 5 * cos(20.5°), about 4.68
  // units, down the screen, past the 4 asked for.
  Step(60);
  EXPECT_LT(ball.transform().position().z, -4.0f) << "five units a second, back down the screen";
}

}  // namespace
