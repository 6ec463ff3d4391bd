/*
 * Exercises a controller that sets the playback speed of a background animation each frame. The
 * speed is a rise speed divided by speedControlFactor, where the rise speed comes from a constant
 * or from the manager of the current game mode. A clip name the animation does not know is logged
 * a single time.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "game/foundation/BgAnimSpeedController.h"
#include "game/menu/Manager_Menu.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class BgAnimSpeedControllerTest : public testing_support::FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    eng::Entity& e = Make("bg");
    anim = &e.AddComponent<eng::Animation>();
    anim->AddClip(eng::AnimationClip("BG_Grad Animation", eng::WrapMode::Loop));
    controller = &e.AddComponent<game::BgAnimSpeedController>();
    controller->mAnim = anim;
  }
  float Speed() const { return anim->GetSpeed("BG_Grad Animation"); }

  eng::Animation* anim = nullptr;
  game::BgAnimSpeedController* controller = nullptr;
};

TEST_F(BgAnimSpeedControllerTest, FollowsTheRiseSpeedOfTheModeOrAConstant) {
  game::GamePlayManager_Levels& manager = PublishIdleLevelManager();
  manager.currentRiseUpSpeed = 2.0f;
  controller->speedControlFactor = 4.0f;
  controller->constantAnimSpeed = 3.0f;
  struct Case {
    bool useConstant;
    bool levelMode;
    float speed;
  };
  // The endless manager does not exist yet: its rise speed reads 0.
  for (const Case c :
       {Case{true, true, 0.75f}, Case{true, false, 0.75f}, Case{false, true, 0.5f}, Case{false, false, 0.0f}}) {
    // The divisor is 4: the constant gives 3 / 4 = 0.75 in either mode, the level manager 2 / 4 =
    // 0.5. The constant takes precedence over the mode.
    controller->useConstantValue = c.useConstant;
    game::Manager_Menu::_IsLevelModeSelected = c.levelMode;
    Step();
    EXPECT_FLOAT_EQ(Speed(), c.speed) << c.useConstant << c.levelMode;
  }
}

TEST_F(BgAnimSpeedControllerTest, AMissingClipIsReportedOnce) {
  controller->animName = "no such clip";
  // Several frames run with the bad name, so a report per frame would be counted as five.
  Step(5);
  int reports = 0;
  for (const auto& entry : eng::Log::Captured()) reports += entry.text.find("no such clip") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
