/*
 * Checks that the level camera moves along z at the manager's rise speed, and that it does so only
 * on the gameplay panel in level mode. SetUp publishes a manager with panel and speed set by hand,
 * a test adds the camera, and Step advances it. The mode flag and the manager instance are shared
 * statics, so they are set before the camera is created.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/levels/CameraController.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::GamePlayManager_Levels;

// A level manager that is never started, so its panel and speed stay as the test sets them.
class CameraControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::Manager_Menu::_IsLevelModeSelected = true;
    eng::Entity& holder = scene().CreateEntity("manager");
    holder.SetActive(false);
    manager = &holder.AddComponent<GamePlayManager_Levels>();
    // The instance is set by hand because the holder is inactive and the test does not count on
    // the manager to register itself.
    GamePlayManager_Levels::_Instance.set(manager);
    manager->currentPanel = GamePlayManager_Levels::kGamePlayPanel;
    manager->currentRiseUpSpeed = 3.0f;
  }

  game::CameraController& AddCamera() {
    camera = &scene().CreateEntity("camera");
    camera->transform().SetPosition(glm::vec3(0.0f, 10.0f, 2.0f));
    return camera->AddComponent<game::CameraController>();
  }
  float CameraZ() const { return camera->transform().position().z; }

  GamePlayManager_Levels* manager = nullptr;
  eng::Entity* camera = nullptr;
};

TEST_F(CameraControllerTest, DuringPlayTheCameraRisesAtTheCurrentRiseSpeed) {
  game::CameraController& controller = AddCamera();
  Step(60);
  // 60 frames at 3 units a second add 3 to the starting z of 2.
  EXPECT_NEAR(CameraZ(), 5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(controller.camMovSpeed, 3.0f);

  manager->currentRiseUpSpeed = 1.5f;
  Step(30);
  // The new speed is picked up while running: 30 frames at 1.5 add 0.75.
  EXPECT_NEAR(CameraZ(), 5.75f, 1e-3f);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 0.0f);
  EXPECT_FLOAT_EQ(camera->transform().position().y, 10.0f);
}

TEST_F(CameraControllerTest, OnEveryOtherPanelTheCameraStays) {
  game::CameraController& controller = AddCamera();
  // Panel 2 is missing from the list because it is the gameplay panel.
  for (int panel : {0, 1, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(panel);
    manager->currentPanel = panel;
    Step(10);
    EXPECT_FLOAT_EQ(CameraZ(), 2.0f);
  }
  // The speed is still 1 and not the manager's 3, so it is copied only while the camera is
  // following.
  EXPECT_FLOAT_EQ(controller.camMovSpeed, 1.0f);
}

TEST_F(CameraControllerTest, OutsideLevelModeTheLevelManagerIsNotFollowed) {
  game::Manager_Menu::_IsLevelModeSelected = false;
  AddCamera();
  Step(10);
  EXPECT_FLOAT_EQ(CameraZ(), 2.0f);
}

TEST_F(CameraControllerTest, SaysWhichModeItRunsInWhenCreated) {
  AddCamera();
  EXPECT_TRUE(eng::Log::CapturedContains("Camera Level Mode : True"));
  // Clearing the log keeps the first camera's line out of the second check.
  eng::Log::ClearCaptured();
  game::Manager_Menu::_IsLevelModeSelected = false;
  AddCamera();
  EXPECT_TRUE(eng::Log::CapturedContains("Camera Level Mode : False"));
}

}  // namespace
