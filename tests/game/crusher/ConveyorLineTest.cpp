/*
 * Checks the two runs of conveyor studs, which move one unit a second in opposite directions and
 * jump to the other end past their limit. Pausing is tested with one stud per mode against the
 * same level manager.
 */
#include <gtest/gtest.h>

#include "game/crusher/ConveyorLine.h"
#include "game/crusher/ConveyorLine2.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using testing_support::VecNear;

class ConveyorLineTest : public testing_support::FoundationTest {};

TEST_F(ConveyorLineTest, TheTopRunMovesRightTurningWithItAndWrapsPastItsLimit) {
  eng::Entity& stud = Make("stud");
  auto& line = stud.AddComponent<game::ConveyorLine>();
  line.xPosLimit = 1.0f;
  stud.transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
  Step(30);
  EXPECT_NEAR(stud.transform().localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(stud.transform().localEulerAngles().y, 19.27f, 0.05f);
  // One frame carries the stud past 1. With the jump back to -1, the two frames leave one sixtieth
  // of a unit of travel.
  Step(2);
  EXPECT_NEAR(stud.transform().localPosition().x, -1.0f + 1.0f / 60.0f, 1e-4f) << "wrapped to the start";
}

TEST_F(ConveyorLineTest, TheReturnRunMovesLeftAndWrapsPastItsNegativeLimit) {
  eng::Entity& stud = Make("stud");
  auto& line = stud.AddComponent<game::ConveyorLine2>();
  line.xPosLimit = -1.0f;
  stud.transform().SetLocalPosition({-0.99f, 0.0f, 0.0f});
  // The first frame would reach about -1.007, past the limit, so the stud restarts from 1 and
  // moves one sixtieth left.
  Step(2);
  EXPECT_NEAR(stud.transform().localPosition().x, 1.0f - 1.0f / 60.0f, 1e-4f);
}

TEST_F(ConveyorLineTest, EachRunHoldsStillWhileItsModeIsPaused) {
  game::GamePlayManager_Levels& manager = PublishIdleLevelManager();
  eng::Entity& level = Make("levelStud");
  // Limits of 5 and -5 are out of reach in half a second, so no wrap can disturb the positions
  // compared below.
  level.AddComponent<game::ConveyorLine>().xPosLimit = 5.0f;
  eng::Entity& endless = Make("endlessStud");
  auto& endlessLine = endless.AddComponent<game::ConveyorLine2>();
  endlessLine.xPosLimit = -5.0f;
  endlessLine.IsEndlessMode = true;
  manager.isPaused = true;
  Step(30);
  EXPECT_TRUE(VecNear(level.transform().localPosition(), {0.0f, 0.0f, 0.0f}));
  EXPECT_NEAR(endless.transform().localPosition().x, -0.5f, 1e-4f) << "the level's pause does not hold it";
}

}  // namespace
