/*
 * Follows the level hole through its whole cycle: activation picks the skin, hides the copy and
 * resets the swallow, StopRotation starts the swallow, and about 2.5 s later the revive offer
 * appears and the hole goes inactive. SetUp leaves the hole built but inactive, so each test sets
 * its preferences, level or pause first and then calls Activate. Time moves only through Step, at
 * 60 ticks a second.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/pickups/BlackHoleManager.h"
#include "tests/game/pickups/BlackHoleFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using game::BlackHoleManager;
using game::GamePlayManager_Levels;
using testing_support::SameRotation;
using testing_support::VecNear;

class BlackHoleManagerTest : public testing_support::BlackHoleFixture {
 protected:
  void SetUp() override {
    BlackHoleFixture::SetUp();
    Build<BlackHoleManager>();
  }
  // The manager's revive hand-over shows panel 7 and pauses the game.
  bool ReviveOfferShown() const {
    return manager->currentPanel == GamePlayManager_Levels::kRevivePanel && manager->isPaused;
  }
};

TEST_F(BlackHoleManagerTest, FirstActivationDressesTheCopyInTheStoredBallSkin) {
  game::Prefs::Set(game::PrefKeys::kCurrentPlayerBallTex, 2);
  Activate();
  Step(1);
  EXPECT_EQ(CopySkin(), "disc_2");

  game::Prefs::Set(game::PrefKeys::kCurrentPlayerBallTex, 1);
  // The skin is chosen once: although 1 is now stored, the reused hole still wears disc_2.
  holeEntity->SetActive(false);
  Activate();
  Step(1);
  EXPECT_EQ(CopySkin(), "disc_2");
}

TEST_F(BlackHoleManagerTest, WithoutDiscSpritesTheCopyKeepsItsSpriteAndSaysSo) {
  manager->allDiscSprites.clear();
  Activate();
  Step(1);
  EXPECT_EQ(CopySkin(), "(none)");
  EXPECT_TRUE(eng::Log::CapturedContains("BlackHoleManager: the game manager has no disc sprites"));
}

TEST_F(BlackHoleManagerTest, ActivationHidesTheCopyAndResetsTheSwallow) {
  Activate();
  EXPECT_FALSE(copy->activeSelf());
  Step(1);
  hole->StopRotation();
  Step(10);
  ASSERT_TRUE(hole->Drowning());
  // The rate has to be above its starting 0.25 here, or the check after reactivation would pass
  // without any reset.
  ASSERT_GT(hole->ScaleSpeed(), 0.25f);

  holeEntity->SetActive(false);
  Activate();
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_FALSE(hole->Drowning());
  EXPECT_FLOAT_EQ(hole->ScaleSpeed(), 0.25f);
  EXPECT_TRUE(ownSpin->enabled());
}

TEST_F(BlackHoleManagerTest, OnlyLevelTenWarnsOfTheHole) {
  struct Case {
    int level;
    bool alertShown;
  };
  // 9 and 11 are the neighbours of ten and 40 is a multiple of it, so neither a range nor a modulo
  // in place of the equality would pass.
  for (const Case& c : {Case{10, true}, Case{9, false}, Case{11, false}, Case{40, false}}) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    manager->currentLevel = c.level;
    Activate();
    EXPECT_EQ(alert->activeSelf(), c.alertShown);
  }
}

TEST_F(BlackHoleManagerTest, TheRotatorsStopWhileTheGameIsPaused) {
  Activate();
  Step(1);
  EXPECT_FLOAT_EQ(parentRot->rotationSpeed.y, -30.0f);
  EXPECT_FLOAT_EQ(alertRot->rotationSpeed.y, 30.0f);

  manager->isPaused = true;
  Step(1);
  EXPECT_FLOAT_EQ(parentRot->rotationSpeed.y, 0.0f);
  EXPECT_FLOAT_EQ(alertRot->rotationSpeed.y, 0.0f);

  // Resuming must bring back the same speeds with their signs, not leave the zeros written during
  // the pause.
  manager->isPaused = false;
  Step(1);
  EXPECT_FLOAT_EQ(parentRot->rotationSpeed.y, -30.0f);
  EXPECT_FLOAT_EQ(alertRot->rotationSpeed.y, 30.0f);
}

TEST_F(BlackHoleManagerTest, StopRotationPutsTheCopyWhereThePlayerIs) {
  Activate();
  Step(30);
  // Sent by name through the entity, so this also covers the message reaching the manager.
  holeEntity->SendMessage("StopRotation");

  EXPECT_FALSE(ownSpin->enabled());
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_TRUE(hole->Drowning());
  // The place goes to copy but the turn goes to its child copySpin, which leaves the rotation of
  // copy itself free for the swallow's spin.
  EXPECT_TRUE(VecNear(copy->transform().position(), kPlayerAt));
  EXPECT_TRUE(SameRotation(copySpin->transform().rotation(), eng::Transform::FromEuler(kPlayerTurn), 1e-5f));
  ExpectShake(0.025f, 0.75f);
  EXPECT_EQ(vibrations, std::vector<long long>{1000});
}

TEST_F(BlackHoleManagerTest, NoBuzzWhenVibrationIsOff) {
  manager->canDeviceVibrate = false;
  Activate();
  hole->StopRotation();
  EXPECT_TRUE(vibrations.empty());
}

TEST_F(BlackHoleManagerTest, TheSwallowSpinsAndShrinksTheCopyIntoTheHole) {
  Activate();
  hole->StopRotation();
  const glm::vec3 startOffset = copy->transform().localPosition();
  Step(1);
  // The pull quickens each tick, and that tick's pull already uses the quicker rate.
  EXPECT_FLOAT_EQ(hole->ScaleSpeed(), 0.30f);
  // One tick worked out: the rate is 0.25 + 0.05 = 0.30, the scale 1 - 0.30 / 60 = 0.995, the
  // offset shrinks by the factor 1 - 2 / 60, about 0.967, and the copy turns 12.5 degrees.
  const float dt = 1.0f / 60.0f;
  EXPECT_TRUE(VecNear(copy->transform().localScale(), glm::vec3(1.0f - dt * 0.30f), 1e-5f));
  EXPECT_TRUE(VecNear(copy->transform().localPosition(), startOffset * (1.0f - 2.0f * dt), 1e-5f));
  EXPECT_TRUE(SameRotation(copy->transform().localRotation(), eng::Transform::FromEuler({0.0f, 12.5f, 0.0f}), 1e-5f));

  Step(100);
  // From 0.25 the rate needs 55 steps of 0.05 to reach 3.0, so after 101 ticks it must be held
  // there; the tolerance allows one step either way.
  EXPECT_NEAR(hole->ScaleSpeed(), 3.0f, 0.05f + 1e-4f);
  EXPECT_LT(glm::length(copy->transform().localPosition()), 0.1f * glm::length(startOffset));
  EXPECT_LT(copy->transform().localScale().x, 0.2f);
}

TEST_F(BlackHoleManagerTest, AfterTwoAndAHalfSecondsTheReviveOfferFollowsAndTheHoleGoes) {
  Activate();
  Step(1);
  hole->StopRotation();
  // 140 ticks are 2.33 s, still inside the swallow; the 20 that follow make 2.67 s and pass the
  // 2.5 s mark.
  Step(140);
  EXPECT_EQ(manager->currentPanel, GamePlayManager_Levels::kGamePlayPanel);
  EXPECT_TRUE(HoleActive());
  EXPECT_TRUE(copy->activeSelf());

  Step(20);
  EXPECT_TRUE(ReviveOfferShown());
  EXPECT_FALSE(HoleActive());
  EXPECT_FALSE(copy->activeSelf());
  // The reset is in world space: copy ends at the world origin, not back at kCopyOffset from the
  // hole.
  EXPECT_TRUE(VecNear(copy->transform().position(), glm::vec3(0.0f)));
  EXPECT_TRUE(SameRotation(copySpin->transform().rotation(), glm::quat(1, 0, 0, 0), 1e-5f));
}

TEST_F(BlackHoleManagerTest, TheSwallowRunsWhileTheGameIsPaused) {
  // Set before the swallow starts, so a swallow that waited for the game to resume would leave the
  // copy at full size and bring no offer.
  manager->isPaused = true;
  Activate();
  hole->StopRotation();
  Step(30);
  EXPECT_LT(copy->transform().localScale().x, 1.0f);
  EXPECT_FALSE(SameRotation(copy->transform().localRotation(), glm::quat(1, 0, 0, 0)));
  Step(130);
  // The game was already paused, so the panel is the half of this check that tells.
  EXPECT_TRUE(ReviveOfferShown());
}

// The player is already hidden when the swallow starts: the revive offer must come even
// if the hole goes back to its pool first.
TEST_F(BlackHoleManagerTest, ASwallowCutShortByDeactivationStillBringsTheReviveOffer) {
  Activate();
  hole->StopRotation();
  Step(30);
  // Only half a second of the 2.5 has passed. The offer must not depend on the hole staying
  // active, and the next 130 ticks bring the total to 160, past the end of the wait.
  holeEntity->SetActive(false);
  Step(130);
  EXPECT_TRUE(ReviveOfferShown());
}

}  // namespace
