/*
 * Checks that a pickup drifts by its speed per second along its own axes, stands still while the
 * level is paused and follows the time scale. Sixty steps make one second, so the expected
 * positions can be worked out from the speed of (1, 0, 2) and the start at (1, 0, 5).
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/pickups/PowerDownMover.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using testing_support::VecNear;

class PowerDownMoverTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pickup = &scene().CreateEntity("pickup");
    pickup->transform().SetPosition({1.0f, 0.0f, 5.0f});
    mover = &pickup->AddComponent<game::PowerDownMover>();
    mover->translationSpeed = {1.0f, 0.0f, 2.0f};
  }

  game::GamePlayManager_Levels& AddLevelManager() {
    eng::Entity& holder = scene().CreateEntity("manager");
    // Inactive, so that the manager does not wake up; it serves as the holder of isPaused and is
    // registered by hand.
    holder.SetActive(false);
    auto& manager = holder.AddComponent<game::GamePlayManager_Levels>();
    game::GamePlayManager_Levels::_Instance.set(&manager);
    return manager;
  }

  eng::Entity* pickup = nullptr;
  game::PowerDownMover* mover = nullptr;
};

TEST_F(PowerDownMoverTest, DriftsAtItsSpeedPerSecondAlongItsOwnAxes) {
  // A quarter turn about y carries own +z to world +x and own +x to world −z.
  pickup->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  AddLevelManager();
  Step(60);
  // After one second the own z speed of 2 takes x from 1 to 3, and the own x speed of 1 takes z
  // from 5 to 4.
  EXPECT_TRUE(VecNear(pickup->transform().position(), glm::vec3(3.0f, 0.0f, 4.0f), 1e-3f));
}

TEST_F(PowerDownMoverTest, HoldsWhileTheLevelGameIsPausedAndGoesOnAfter) {
  game::GamePlayManager_Levels& manager = AddLevelManager();
  manager.isPaused = true;
  Step(30);
  EXPECT_TRUE(VecNear(pickup->transform().position(), glm::vec3(1.0f, 0.0f, 5.0f)));
  manager.isPaused = false;
  Step(30);
  // Half a second of drift adds 0.5 and 1. The paused steps must not be made up for.
  EXPECT_TRUE(VecNear(pickup->transform().position(), glm::vec3(1.5f, 0.0f, 6.0f), 1e-3f));
}

TEST_F(PowerDownMoverTest, FollowsTheTimeScale) {
  engine->time().SetTimeScale(0.0f);
  Step(30);
  EXPECT_TRUE(VecNear(pickup->transform().position(), glm::vec3(1.0f, 0.0f, 5.0f)));
}

}  // namespace
