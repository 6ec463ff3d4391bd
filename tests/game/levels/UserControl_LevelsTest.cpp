/*
 * Exercises the player's controller in three areas: damage and revival, stored control settings,
 * and steering with its limits and rise boost. The fixture's Build creates the scene and EnterPlay
 * opens the gameplay panel; tests then call the controller directly or feed it touches, stick
 * positions and frames. Results are read from the health bar, manager, shaker, log and stored
 * preferences as well as from the controller itself. Preferences and screen size have to be set
 * before Build where a test depends on them, and timed effects are checked by counting frames at
 * 60 a second.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/levels/PlayerFixture.h"

namespace {

using game::GamePlayManager_Levels;
using game::PrefKeys;
using game::Prefs;
using player_test::PlayerTest;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRevivePanel = GamePlayManager_Levels::kRevivePanel;
constexpr int kGamePlayPanel = GamePlayManager_Levels::kGamePlayPanel;

::testing::AssertionResult Near3(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  // Compares each component on its own, so the tolerance is a box around the expected point and
  // not a distance. On failure both vectors are printed.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                       << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z
                                       << ")";
}

// ---- Damage ----

class PlayerDamageTest : public PlayerTest {
 protected:
  // The log is cleared last so that lines written while building and entering play cannot satisfy
  // a later check.
  void SetUp() override {
    PlayerTest::SetUp();
    Build();
    EnterPlay();
    manager->canDeviceVibrate = true;
    PlacePlayer({1.0f, 0.0f, 2.0f});
    eng::Log::ClearCaptured();
  }
};

TEST_F(PlayerDamageTest, AHitAtTheLastPointEndsTheRunAndOpensTheReviveOffer) {
  control->lives = 1;
  control->OnHit();

  EXPECT_EQ(control->lives, 0);
  EXPECT_EQ(healthBar->mHealthPoints, 0);
  EXPECT_EQ(manager->currentPanel, kRevivePanel);
  EXPECT_TRUE(manager->isPaused);
  EXPECT_FALSE(player->activeSelf());
  EXPECT_TRUE(Active(breakAnimObj));
  EXPECT_TRUE(Active(hitEffectRed));
  EXPECT_TRUE(eng::Log::CapturedContains("Game Over!"));
  ASSERT_EQ(Bursts().size(), 1u);
  // The fatal burst appears at the player's own position, while a hit that is survived puts it
  // 0.42 further along z.
  EXPECT_TRUE(Near3(Bursts()[0], {1.0f, 0.0f, 2.0f}));
  EXPECT_FLOAT_EQ(shaker->shakeIntensity, 0.15f);
  EXPECT_FLOAT_EQ(shaker->shakeAmount, 0.75f);
  // The fatal hit vibrates for 1500, three times the 500 of a hit that is survived.
  EXPECT_EQ(vibrations, std::vector<long long>{1500});
}

TEST_F(PlayerDamageTest, AHitCostsOnePointAndProtectsForATenthOfASecond) {
  control->lives = 3;
  control->OnHit();
  control->OnHit();  // the same contact again, inside the protection

  EXPECT_EQ(control->lives, 2);
  EXPECT_TRUE(control->freezeHealth);
  EXPECT_EQ(healthBar->mHealthPoints, 2);
  EXPECT_TRUE(Active(hitEffectRed));
  EXPECT_TRUE(discAnim->IsPlaying("HealthDecrease Animation"));
  ASSERT_EQ(Bursts().size(), 1u);
  // The player stands at z = 2, so the burst is expected 0.42 in front, at 2.42. The second hit,
  // inside the protection, must not add another.
  EXPECT_TRUE(Near3(Bursts()[0], {1.0f, 0.0f, 2.42f}));
  EXPECT_FLOAT_EQ(shaker->shakeIntensity, 0.05f);
  EXPECT_FLOAT_EQ(shaker->shakeAmount, 0.5f);
  EXPECT_EQ(vibrations, std::vector<long long>{500});
  EXPECT_EQ(manager->currentPanel, kGamePlayPanel);

  // Five frames are about 0.083 s, still inside the protection; the two further frames below bring
  // it to about 0.117 s, past the 0.1 s limit.
  Step(5);
  control->OnHit();
  EXPECT_EQ(control->lives, 2) << "still inside 0.1 s";

  Step(2);
  EXPECT_FALSE(control->freezeHealth);
  control->OnHit();
  EXPECT_EQ(control->lives, 1) << "a later contact costs another point";
  EXPECT_TRUE(player->activeSelf());
}

TEST_F(PlayerDamageTest, HitsAndBombsDifferOnlyAtTheLastPoint) {
  struct Case {
    bool bomb;
    int startLives;
    int expectedLives;
    bool dies;
    const char* line;
  };
  // Each row gives the kind of contact, the lives before and after, whether the player dies, and
  // the expected log line. The two kinds also differ at 0: a hit does nothing there, while a bomb
  // ends the run again.
  const Case cases[] = {
      {false, 4, 3, false, nullptr},         {false, 2, 1, false, nullptr},         {false, 1, 0, true, "Game Over!"},
      {false, 0, 0, false, nullptr},         {true, 4, 3, false, nullptr},          {true, 2, 1, false, nullptr},
      {true, 1, 0, true, "Game Over Bomb!"}, {true, 0, 0, true, "Game Over Bomb!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bomb ? "bomb" : "hit") + " at " + std::to_string(c.startLives));
    // Building anew for each row resets the panel and the player, which an earlier fatal row has
    // changed.
    Build(c.startLives);
    EnterPlay();
    eng::Log::ClearCaptured();

    if (c.bomb) {
      control->OnBombPick();
    } else {
      control->OnHit();
    }

    EXPECT_EQ(control->lives, c.expectedLives);
    EXPECT_EQ(player->activeSelf(), !c.dies);
    EXPECT_EQ(manager->currentPanel, c.dies ? kRevivePanel : kGamePlayPanel);
    // This text is the start of both fatal log lines, so it detects either kind of death; the
    // exact line is checked next only where the row names one.
    EXPECT_EQ(eng::Log::CapturedContains("Game Over"), c.dies);
    if (c.line) {
      EXPECT_TRUE(eng::Log::CapturedContains(c.line));
    }
  }
}

TEST_F(PlayerDamageTest, VibrationFollowsTheManagersSetting) {
  manager->canDeviceVibrate = false;
  control->OnHit();
  // Ends the protection from the first hit so that the second contact starts from an unfrozen
  // state.
  control->UnfreezeHealth();
  control->OnBlackHoleHit();
  EXPECT_TRUE(vibrations.empty());
}

// ---- Black holes and the freeze ----

TEST_F(PlayerDamageTest, ABlackHoleCostsTwoPointsFromThreeAndKillsBelowThree) {
  struct Case {
    int startLives;
    int expectedLives;
    bool captured;
  };
  // Three is the smallest count that survives a loss of two: 3 leaves 1, while 2 and 1 both end at
  // 0 and count as captured.
  for (const Case c : {Case{4, 2, false}, Case{3, 1, false}, Case{2, 0, true}, Case{1, 0, true}}) {
    SCOPED_TRACE("black hole at " + std::to_string(c.startLives));
    Build(c.startLives);
    EnterPlay();
    manager->canDeviceVibrate = true;
    // A known speed of 2 lets the checks tell a slowed world from an unchanged one.
    manager->currentRiseUpSpeed = 2.0f;
    eng::Log::ClearCaptured();

    control->OnBlackHoleHit();

    EXPECT_EQ(control->lives, c.expectedLives);
    EXPECT_EQ(healthBar->mHealthPoints, c.expectedLives);
    EXPECT_TRUE(Active(hitEffectRed));
    EXPECT_EQ(player->activeSelf(), !c.captured);
    // The hole shows the revive offer itself once it has swallowed the player.
    EXPECT_EQ(manager->currentPanel, kGamePlayPanel);
    EXPECT_FALSE(Active(breakAnimObj));
    // A capture is quiet at this stage: no burst, vibration or panel yet. Those come with BlHoG,
    // which has its own test further down.
    if (c.captured) {
      EXPECT_TRUE(eng::Log::CapturedContains("Game Over Black Hole!"));
      EXPECT_LT(manager->currentRiseUpSpeed, 2.0f) << "the world slows down";
      EXPECT_TRUE(Bursts().empty());
      EXPECT_TRUE(vibrations.empty());
    } else {
      EXPECT_TRUE(control->freezeHealth);
      EXPECT_FLOAT_EQ(manager->currentRiseUpSpeed, 2.0f);
      EXPECT_EQ(Bursts().size(), 1u);
      EXPECT_EQ(vibrations, std::vector<long long>{500});
    }
  }
}

TEST_F(PlayerDamageTest, ABoosterFreezeBlocksHitsAndBombsButNotBlackHoles) {
  control->lives = 4;
  control->FreezeHealthForSecs(6.0f);
  EXPECT_TRUE(Active(shield));

  // Both calls fall inside the six seconds and must leave no trace, neither a lost point nor a
  // burst.
  control->OnHit();
  control->OnBombPick();
  EXPECT_EQ(control->lives, 4);
  EXPECT_TRUE(Bursts().empty());

  control->OnBlackHoleHit();
  // The hole ignores the freeze and takes two from 4.
  EXPECT_EQ(control->lives, 2);

  // The black hole's short protection ends the booster's six seconds early.
  Step(7);
  // Seven frames are about 0.117 s, so only the hole's 0.1 s freeze can have run out. It must have
  // replaced the booster's timer, and the shield goes with it.
  EXPECT_FALSE(control->freezeHealth);
  EXPECT_FALSE(Active(shield));
  control->OnHit();
  EXPECT_EQ(control->lives, 1);
}

// The freeze does not change the fatal limit either: two points are not enough for a hole even
// behind the shield.
TEST_F(PlayerDamageTest, ABlackHoleKillsThroughTheBoosterFreezeAtTwoPoints) {
  control->lives = 2;
  control->FreezeHealthForSecs(6.0f);
  control->OnBlackHoleHit();
  EXPECT_EQ(control->lives, 0);
  EXPECT_FALSE(player->activeSelf());
}

TEST_F(PlayerDamageTest, ASecondBoosterRestartsTheSixSeconds) {
  control->FreezeHealthForSecs(6.0f);
  // 180 frames are 3 s and the next 300 are 5 s. If the first timer were still running, it would
  // end the freeze at 6 s, before the check.
  Step(180);
  control->FreezeHealthForSecs(6.0f);
  Step(300);
  EXPECT_TRUE(control->freezeHealth) << "8 s after the first booster, 5 s after the second";
  // With 65 more frames, 365 have passed since the second booster, just over its 360.
  Step(65);
  EXPECT_FALSE(control->freezeHealth);
  EXPECT_FALSE(Active(shield));
}

TEST_F(PlayerDamageTest, AStarAddsAPointUpToFour) {
  // The first pair shows the limit: 4 stays 4, and the health bar follows the stored count in each
  // case.
  for (const auto& [start, expected] : {std::pair{4, 4}, std::pair{3, 4}, std::pair{1, 2}}) {
    control->lives = start;
    control->AddHealthPoint();
    EXPECT_EQ(control->lives, expected);
    EXPECT_EQ(healthBar->mHealthPoints, expected);
  }
}

TEST_F(PlayerDamageTest, AfterABlackHoleSwallowsThePlayerTheReviveOfferOpens) {
  // Called directly, without a hole in the scene, so it has to work from the player's own
  // position, where the burst is expected.
  control->BlHoG();
  EXPECT_EQ(manager->currentPanel, kRevivePanel);
  ASSERT_EQ(Bursts().size(), 1u);
  EXPECT_TRUE(Near3(Bursts()[0], {1.0f, 0.0f, 2.0f}));
  EXPECT_FLOAT_EQ(shaker->shakeIntensity, 0.2f);
  EXPECT_FLOAT_EQ(shaker->shakeAmount, 0.2f);
  EXPECT_EQ(vibrations, std::vector<long long>{1500});
}

// Stands in for the break object's manager that puts the chain pieces back.
class ChainBreakManager : public eng::Component {
 public:
  // Counts the calls so that a test can require exactly one reset for a revival.
  int resets = 0;
  // The class and method names registered here are what a call by name would look for, so they
  // must match the names used by the caller.
  const eng::ClassInfo& GetClassInfo() const override {
    static const eng::ClassInfo info = eng::ClassInfo::Make<ChainBreakManager>(
        "ChainBreakManager", {{"ResetRootObj", &ChainBreakManager::ResetRootObj}});
    return info;
  }
  void ResetRootObj() { ++resets; }
};

TEST_F(PlayerDamageTest, RevivalRestoresFourPointsAndPutsTheBrokenChainBack) {
  // Attached to the break object itself, before the fatal hit switches that object on.
  ChainBreakManager& pieces = breakAnimObj->AddComponent<ChainBreakManager>();
  control->lives = 1;
  control->OnHit();
  ASSERT_TRUE(Active(breakAnimObj));

  player->SetActive(true);  // the manager reactivates the player's root
  // Revival has to refill the points, update the health bar, hide the break object and reset its
  // pieces.
  control->ResetOnRevive();

  EXPECT_EQ(control->lives, 4);
  EXPECT_EQ(healthBar->mHealthPoints, 4);
  EXPECT_FALSE(Active(breakAnimObj));
  EXPECT_EQ(pieces.resets, 1);
}

// The break object carries no component to reset here, so the reset must be optional and the rest
// of the revival must still happen.
TEST_F(PlayerDamageTest, RevivalWorksWithoutAChainBreakManager) {
  control->lives = 1;
  control->OnHit();
  control->ResetOnRevive();
  EXPECT_EQ(control->lives, 4);
  EXPECT_FALSE(Active(breakAnimObj));
}

TEST_F(PlayerDamageTest, OperationsAreOfferedByName) {
  control->lives = 3;
  // Passes a whole number, while direct calls pass 6.0f, so the call by name has to accept an int
  // as well.
  ASSERT_TRUE(control->CallMethod("FreezeHealthForSecs", 2));
  EXPECT_TRUE(Active(shield));
  ASSERT_TRUE(control->CallMethod("OnHit"));
  // The hit was found by name but blocked by the freeze started just before, so the count stays at
  // 3.
  EXPECT_EQ(control->lives, 3);
  ASSERT_TRUE(control->CallMethod("CreateDestructiveWave"));
  ASSERT_TRUE(control->CallMethod("ShowAchievementMessagePopUp"));
  EXPECT_TRUE(Active(wave));
  EXPECT_TRUE(Active(speechBubble));
  ASSERT_TRUE(control->CallMethod("OnControlSensitivityChange", 5));
  EXPECT_EQ(Prefs::Get(PrefKeys::kControlSensitivity), 5);
}

TEST_F(PlayerDamageTest, TheStateDumpShowsHealthAndPosition) {
  // Three differs from the full count of 4, so the dump must read the current value.
  control->lives = 3;
  nlohmann::json dump;
  control->ReportState(dump);
  EXPECT_EQ(dump["player"]["lives"], 3);
  EXPECT_EQ(dump["player"]["position"], nlohmann::json::array({1.0f, 0.0f, 2.0f}));
  EXPECT_EQ(dump["player"]["freezeHealth"], false);
  EXPECT_EQ(dump["player"]["isJoystickControl"], false);
}

// ---- Control scheme and sensitivity ----

using PlayerSettingsTest = PlayerTest;

TEST_F(PlayerSettingsTest, TheStoredSchemeChoosesTouchOrJoystick) {
  struct Case {
    int stored;
    bool joystick;
  };
  // Only a stored 1 selects the joystick; unknown values such as 7 and -1 fall back to touch.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{7, false}, Case{-1, false}}) {
    SCOPED_TRACE("USER_CONTROL " + std::to_string(c.stored));
    // Stored before Build because the scheme is picked up while the scene is being built.
    Prefs::Set(PrefKeys::kUserControl, c.stored);
    Build();
    EXPECT_EQ(control->IsJoystickControl(), c.joystick);
    EXPECT_EQ(joystickEntity->activeSelf(), c.joystick);
  }
  // The last round left the touch scheme active, so one change must lead to the joystick and show
  // its entity.
  control->ChangeControl();
  EXPECT_TRUE(control->IsJoystickControl());
  EXPECT_TRUE(joystickEntity->activeSelf());
}

TEST_F(PlayerSettingsTest, TheSensitivitySliderStartsAtTheStoredValueAndStoresWholeNumbers) {
  Prefs::Set(PrefKeys::kControlSensitivity, 2);
  Build();
  EXPECT_FLOAT_EQ(slider->value, 2.0f);
  EXPECT_EQ(control->ControlSensitivity(), 2);

  // Values are cut down to whole numbers and not rounded: 4.9 is stored as 4, and 1.2 as 1.
  for (const auto& [moved, stored] : {std::pair{4.9f, 4}, std::pair{1.2f, 1}, std::pair{5.0f, 5}}) {
    slider->SetValue(moved);
    EXPECT_EQ(Prefs::Get(PrefKeys::kControlSensitivity), stored) << moved;
    EXPECT_EQ(control->ControlSensitivity(), stored) << moved;
  }
}

// With nothing stored, controller and slider must agree on 3, the sensitivity the steering tests
// below count on.
TEST_F(PlayerSettingsTest, SensitivityDefaultsToThreeWhenNothingIsStored) {
  Build();
  EXPECT_EQ(control->ControlSensitivity(), 3);
  EXPECT_FLOAT_EQ(slider->value, 3.0f);
}

// ---- Steering, band and rise boost ----

class PlayerSteeringTest : public PlayerTest {
 protected:
  // The scheme is stored first because Build reads it, and EnterPlay comes last because the player
  // does not move outside the gameplay panel.
  void BuildWith(int scheme) {
    Prefs::Set(PrefKeys::kUserControl, scheme);
    Build();
    EnterPlay();
  }
};

TEST_F(PlayerSteeringTest, ThePivotStaysInsideTheStripAndTheBandAroundTheCamera) {
  struct Case {
    const char* name;
    int screenWidth, screenHeight;
    glm::vec3 start;
    bool exitCarry;
    glm::vec3 expected;
  };
  // With the camera at z = 10 the band reaches 6.5 either way, from 3.5 to 16.5, and in the exit
  // carry the top lies 9.5 ahead, at 19.5. The strip is 3.5 wide on each side at 540 by 960 and
  // narrows with the aspect ratio: at 540 by 1200 it is 3.5 * 0.45 / 0.5625 = 2.8. Height is
  // brought back to 0.
  const Case cases[] = {
      {"right of the strip", 540, 960, {9.0f, 0.0f, 10.0f}, false, {3.5f, 0.0f, 10.0f}},
      {"left of the strip", 540, 960, {-9.0f, 0.0f, 10.0f}, false, {-3.5f, 0.0f, 10.0f}},
      {"narrow screen", 540, 1200, {9.0f, 0.0f, 10.0f}, false, {2.8f, 0.0f, 10.0f}},
      {"above the band", 540, 960, {0.0f, 0.0f, 30.0f}, false, {0.0f, 0.0f, 16.5f}},
      {"below the band", 540, 960, {0.0f, 0.0f, -30.0f}, false, {0.0f, 0.0f, 3.5f}},
      {"exit carry", 540, 960, {0.0f, 0.0f, 30.0f}, true, {0.0f, 0.0f, 19.5f}},
      {"lifted off the plane", 540, 960, {0.0f, 2.0f, 10.0f}, false, {0.0f, 0.0f, 10.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Screen size is set before building, and the camera, exit flag and start position after it,
    // so that one step applies the limits to the finished scene.
    screen->width = c.screenWidth;
    screen->height = c.screenHeight;
    BuildWith(0);
    cameraRoot->transform().SetPosition({0.0f, 0.0f, 10.0f});
    manager->waitForPlayerRaysEntry = c.exitCarry;
    PlacePlayer(c.start);
    Step();
    EXPECT_TRUE(Near3(PlayerPosition(), c.expected));
  }
}

TEST_F(PlayerSteeringTest, NothingMovesOrSpinsOutsideTheGameplayPanel) {
  BuildWith(1);
  manager->currentPanel = GamePlayManager_Levels::kPausePanel;
  manager->currentRiseUpSpeed = 2.0f;
  input->SetStickDeflection({1.0f, 0.0f});
  // The start lies outside the strip on purpose: if the limits were applied in the pause panel, x
  // would jump from 9 to 3.5.
  PlacePlayer({9.0f, 0.0f, 0.0f});
  Step(10);
  EXPECT_TRUE(Near3(PlayerPosition(), {9.0f, 0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(SpinDegrees(), 0.0f);
}

TEST_F(PlayerSteeringTest, TheRiseSpeedCarriesThePivotForward) {
  BuildWith(0);
  // Camera and player start at the same z, which keeps the player well inside the band, so the
  // limits do not disturb the measured distance.
  cameraRoot->transform().SetPosition({0.0f, 0.0f, 100.0f});
  PlacePlayer({0.0f, 0.0f, 100.0f});
  manager->riseUpSpeed = 1.5f;
  // Both speeds are equal, so nothing decays, and 60 frames at 1.5 a second give a distance of
  // 1.5.
  manager->currentRiseUpSpeed = 1.5f;
  Step(60);
  EXPECT_NEAR(PlayerPosition().z, 101.5f, 1e-3f);
}

TEST_F(PlayerSteeringTest, TheJoystickMovesAtItsSpeedPlusTheSensitivity) {
  BuildWith(1);
  input->SetStickDeflection({1.0f, 0.0f});
  Step(30);
  // Speed 2 plus the default sensitivity of 3 gives 5 a second; half a second moves the player
  // 2.5, still short of the strip's edge at 3.5.
  EXPECT_NEAR(PlayerPosition().x, (2.0f + 3.0f) * 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(control->FlailRotationMultiFactor(), 10.0f);

  input->SetStickDeflection({0.0f, 0.0f});
  Step();
  EXPECT_FLOAT_EQ(control->FlailRotationMultiFactor(), 1.0f);
}

// Keys and a pad set the stick; in the touch scheme it steers as fast as the joystick scheme.
TEST_F(PlayerSteeringTest, KeysSteerInBothSchemesAtTheJoysticksSpeed) {
  for (const int scheme : {0, 1}) {
    SCOPED_TRACE(scheme == 0 ? "touch scheme" : "joystick scheme");
    // Each round builds anew, so the distance is measured from the same start and not from where
    // the last round ended.
    BuildWith(scheme);
    input->SetStickDeflection({1.0f, 0.0f});
    Step(30);
    EXPECT_NEAR(PlayerPosition().x, (2.0f + 3.0f) * 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(control->FlailRotationMultiFactor(), 10.0f);
    input->SetStickDeflection({0.0f, 0.0f});
    Step();
    EXPECT_FLOAT_EQ(control->FlailRotationMultiFactor(), 1.0f);
    EXPECT_TRUE(Near3(control->Direction(), glm::vec3(0.0f)));
  }
}

TEST_F(PlayerSteeringTest, AFingerOnThePlayfieldSteersInsteadOfTheKeys) {
  BuildWith(0);
  input->SetStickDeflection({1.0f, 0.0f});
  // The finger has not moved, so it gives no direction. A result of zero shows that the stick,
  // held fully to the right, is being ignored.
  TouchDown({270.0f, 480.0f});
  EXPECT_TRUE(Near3(control->Direction(), glm::vec3(0.0f)));
}

TEST_F(PlayerSteeringTest, DisablingControlKeepsTheLastSteering) {
  BuildWith(1);
  input->SetStickDeflection({0.5f, 0.0f});
  Step();
  manager->isControlEnabled = false;
  // The stick is released after control is disabled, so this change must go unread: the direction
  // keeps its 0.5 and the player moves on.
  input->SetStickDeflection({0.0f, 0.0f});
  const float x = PlayerPosition().x;
  Step();
  EXPECT_TRUE(Near3(control->Direction(), {0.5f, 0.0f, 0.0f}));
  EXPECT_GT(PlayerPosition().x, x);
}

TEST_F(PlayerSteeringTest, PushingAgainstTheTopEdgeBoostsTheRiseSpeedUntilFive) {
  BuildWith(1);
  manager->riseUpSpeed = 1.0f;
  manager->currentRiseUpSpeed = 1.0f;
  // With the camera at its starting place 6.5 is the band's top edge, so pushing up has nowhere to
  // go and turns into speed.
  PlacePlayer({0.0f, 0.0f, 6.5f});
  input->SetStickDeflection({0.0f, 1.0f});
  eng::Log::ClearCaptured();

  std::vector<float> speeds;
  for (int i = 0; i < 6; ++i) {
    Step();
    speeds.push_back(manager->currentRiseUpSpeed);
  }
  // Each frame at the edge adds 1 until the speed reaches 5, where it stays.
  EXPECT_EQ(speeds, (std::vector<float>{2.0f, 3.0f, 4.0f, 5.0f, 5.0f, 5.0f}));
  EXPECT_TRUE(eng::Log::CapturedContains("Unblock Upward flow"));

  // Releasing lets it decay back toward the level's speed, never below it.
  input->SetStickDeflection({0.0f, 0.0f});
  Step();
  // One frame closes 3/60 of the gap to the level's speed: 5 - 4 * 0.05 = 4.8.
  EXPECT_NEAR(manager->currentRiseUpSpeed, 5.0f + (1.0f - 5.0f) * kFrame * 3.0f, 1e-5f);
  // The gap shrinks by a factor of 0.95 a frame, so after 600 frames practically nothing is left
  // of it.
  Step(600);
  EXPECT_NEAR(manager->currentRiseUpSpeed, 1.0f, 1e-3f);
  EXPECT_GE(manager->currentRiseUpSpeed, 1.0f);
}

TEST_F(PlayerSteeringTest, NoBoostWhilePausedInTheExitCarryOrAwayFromTheTop) {
  struct Case {
    const char* name;
    bool paused;
    bool exitCarry;
    float z;
  };
  // Each row breaks one condition for the boost. In the exit carry the top edge moves from 6.5 to
  // 9.5, so that row starts there and tests the flag, not the position.
  const Case cases[] = {
      {"paused", true, false, 6.5f}, {"exit carry", false, true, 9.5f}, {"below the top", false, false, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildWith(1);
    manager->riseUpSpeed = 1.0f;
    manager->currentRiseUpSpeed = 1.0f;
    manager->isPaused = c.paused;
    manager->waitForPlayerRaysEntry = c.exitCarry;
    PlacePlayer({0.0f, 0.0f, c.z});
    input->SetStickDeflection({0.0f, 1.0f});
    Step();
    EXPECT_FLOAT_EQ(manager->currentRiseUpSpeed, 1.0f);
  }
}

TEST_F(PlayerSteeringTest, TheFlailSpinsTenTimesFasterWhileSteering) {
  BuildWith(0);
  Step(60);
  EXPECT_NEAR(SpinDegrees(), -50.0f, 0.01f) << "50 degrees a second idle";

  // Turns the pivot back to zero so that the next angle covers only the frames that follow.
  pivot->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  TouchDown({270.0f, 480.0f});
  Step(5);
  // Six frames are counted because putting the finger down takes one of its own before the five
  // steps: 6 * 500 / 60 = 50 degrees.
  EXPECT_NEAR(SpinDegrees(), -6 * 500.0f * kFrame, 0.01f) << "500 degrees a second while the finger is down";

  pivot->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  // The finger is still down, so without the pause the flail would go on turning at the fast rate.
  manager->isPaused = true;
  Step(10);
  EXPECT_FLOAT_EQ(SpinDegrees(), 0.0f) << "no spin while paused";
}

TEST_F(PlayerSteeringTest, LiftingTheFingerStopsAtOnceWhileAStillFingerFades) {
  BuildWith(0);
  TouchDown({270.0f, 480.0f});
  EXPECT_FLOAT_EQ(control->FlailRotationMultiFactor(), 10.0f);
  EXPECT_TRUE(Near3(control->Direction(), glm::vec3(0.0f)));

  // Drag 20 px up the screen: steering moves a share of the way toward (0, 0, 20).
  const float share = kFrame * (1.0f + 3.0f);
  // The share is 4/60, from 1 plus the default sensitivity of 3, so a drag of 20 gives a z of
  // about 1.33 in the first frame.
  TouchMove({270.0f, 500.0f});
  EXPECT_TRUE(Near3(control->Direction(), {0.0f, 0.0f, 20.0f * share}));

  Step();  // the finger rests
  // A resting finger has zero as its target, so the same share is taken off: 1.33 * (1 - 4/60) is
  // about 1.24. The flail still spins fast, because that depends on the finger being down.
  EXPECT_TRUE(Near3(control->Direction(), {0.0f, 0.0f, 20.0f * share * (1.0f - share)}));
  EXPECT_FLOAT_EQ(control->FlailRotationMultiFactor(), 10.0f);

  TouchUp();
  EXPECT_TRUE(Near3(control->Direction(), glm::vec3(0.0f)));
  EXPECT_FLOAT_EQ(control->FlailRotationMultiFactor(), 1.0f);
}

TEST_F(PlayerSteeringTest, TouchSteeringMovesAtThreeQuartersOfTheSteeringVector) {
  BuildWith(0);
  TouchDown({270.0f, 480.0f});
  TouchMove({300.0f, 480.0f});
  const glm::vec3 steering = control->Direction();
  const float x = PlayerPosition().x;
  Step();
  // Read after the step because the direction fades before the move is made. The drag of 30 gives
  // 2, which fades to about 1.87, and the move is 1.87 * 0.75 / 60, or about 0.023.
  const glm::vec3 faded = control->Direction();
  EXPECT_NEAR(PlayerPosition().x - x, faded.x * 0.75f * kFrame, 1e-5f);
  EXPECT_LT(faded.x, steering.x);
}

TEST_F(PlayerSteeringTest, TouchesTakenByTheInterfaceDoNotSteer) {
  BuildWith(0);
  TouchDown({100.0f, 100.0f}, 0);
  // Marks this finger as used, so its later move must not steer either, although it is still down.
  input->ConsumeTouch(0);  // a button took it
  TouchMove({100.0f, 200.0f}, 0);
  EXPECT_TRUE(Near3(control->Direction(), glm::vec3(0.0f)));
  EXPECT_FLOAT_EQ(control->FlailRotationMultiFactor(), 1.0f);

  // A second finger on the playfield steers.
  TouchDown({300.0f, 300.0f}, 1);
  TouchMove({330.0f, 300.0f}, 1);
  EXPECT_GT(control->Direction().x, 0.0f);
}

TEST_F(PlayerSteeringTest, TouchIsIgnoredWithTheJoystickAndWhileControlIsDisabled) {
  struct Case {
    const char* name;
    int scheme;
    bool controlEnabled;
  };
  // Each case leaves one reason to ignore the finger: the first has the touch scheme with control
  // off, the second has control on with the joystick scheme.
  for (const Case& c : {Case{"control disabled", 0, false}, Case{"joystick scheme", 1, true}}) {
    SCOPED_TRACE(c.name);
    BuildWith(c.scheme);
    manager->isControlEnabled = c.controlEnabled;
    TouchDown({270.0f, 480.0f});
    TouchMove({300.0f, 480.0f});
    EXPECT_TRUE(Near3(control->Direction(), glm::vec3(0.0f)));
    EXPECT_FLOAT_EQ(control->FlailRotationMultiFactor(), 1.0f);
    // Lifts the finger so that the next case starts without a touch left over in the input.
    TouchUp();
  }
}

}  // namespace
