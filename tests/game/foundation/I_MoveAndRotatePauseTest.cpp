/*
 * Checks that the mover moves when no level manager is published, stops while the published one is
 * paused, and goes on from the same place afterwards.
 */
#include <gtest/gtest.h>

#include "game/foundation/I_MoveAndRotatePause.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using testing_support::VecNear;

class I_MoveAndRotatePauseTest : public testing_support::FoundationTest {};

TEST_F(I_MoveAndRotatePauseTest, StandsStillWhileTheLevelGameIsPausedAndMovesOtherwise) {
  eng::Entity& e = Make("mover");
  auto& mover = e.AddComponent<game::I_MoveAndRotatePause>();
  mover.translationSpeed = {0.0f, 0.0f, 6.0f};
  Step();  // no level manager: not paused
  // 6 units a second over one frame of 1/60 s make 0.1. Ten unpaused frames would have added a
  // whole unit.
  EXPECT_TRUE(VecNear(e.transform().position(), {0.0f, 0.0f, 0.1f}));

  game::GamePlayManager_Levels& manager = PublishIdleLevelManager();
  manager.isPaused = true;
  Step(10);
  EXPECT_TRUE(VecNear(e.transform().position(), {0.0f, 0.0f, 0.1f}));
  manager.isPaused = false;
  Step();
  EXPECT_TRUE(VecNear(e.transform().position(), {0.0f, 0.0f, 0.2f}));
}

}  // namespace
