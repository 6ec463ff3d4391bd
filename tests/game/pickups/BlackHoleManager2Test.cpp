/*
 * Runs the shared black hole scene with BlackHoleManager2 and sets the level manager and the
 * endless fake to different values, so each check shows which of the two was asked. The hole is
 * built in SetUp but activated in each test, after the settings are made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/pickups/BlackHoleManager2.h"
#include "tests/game/pickups/BlackHoleFixture.h"

namespace {

using game::BlackHoleManager2;

// The endless hole asks the endless manager for everything the level hole asks the level manager.
class BlackHoleManager2Test : public testing_support::BlackHoleFixture {
 protected:
  void SetUp() override {
    BlackHoleFixture::SetUp();
    Build<BlackHoleManager2>();
  }
};

TEST_F(BlackHoleManager2Test, TheCopyWearsTheEndlessManagersBallSkin) {
  game::Prefs::Set(game::PrefKeys::kCurrentPlayerBallTex, 1);
  Activate();
  Step(1);
  EXPECT_EQ(CopySkin(), "endlessDisc_1");
}

TEST_F(BlackHoleManager2Test, TheRotatorsFollowTheEndlessPause) {
  // The level manager's pause alone must change nothing: the rotators keep -30 and 30 until the
  // endless flag goes up.
  manager->isPaused = true;
  Activate();
  Step(1);
  EXPECT_FLOAT_EQ(parentRot->rotationSpeed.y, -30.0f);
  EXPECT_FLOAT_EQ(alertRot->rotationSpeed.y, 30.0f);

  endless.paused = true;
  Step(1);
  EXPECT_FLOAT_EQ(parentRot->rotationSpeed.y, 0.0f);
  EXPECT_FLOAT_EQ(alertRot->rotationSpeed.y, 0.0f);
}

TEST_F(BlackHoleManager2Test, TheSwallowEndsInTheEndlessReviveOffer) {
  // The two vibration settings disagree, so the single 1000 buzz can only follow the endless one.
  endless.vibrate = true;
  manager->canDeviceVibrate = false;
  Activate();
  hole->StopRotation();
  EXPECT_EQ(vibrations, std::vector<long long>{1000});
  Step(160);
  EXPECT_EQ(endless.revivePanels, 1);
  EXPECT_EQ(manager->currentPanel, game::GamePlayManager_Levels::kGamePlayPanel);
  EXPECT_FALSE(HoleActive());
}

TEST_F(BlackHoleManager2Test, OutsideTheEndlessSceneTheSwallowAsksNobody) {
  // With no endless manager there is no skin, buzz or revive panel to be had, yet the hole must
  // still finish its swallow and switch itself off.
  game::GameManagerSeam::SetEndless(nullptr);
  Activate();
  Step(1);
  hole->StopRotation();
  EXPECT_TRUE(vibrations.empty());
  Step(160);
  EXPECT_EQ(CopySkin(), "(none)");
  EXPECT_FALSE(HoleActive());
}

}  // namespace
