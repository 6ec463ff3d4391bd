/*
 * Checks the rules of a boss fight: strikes, arm breaking, death and level end, the carried score,
 * the player's health and the boss's pursuit. Most tests build the fight, deliver contacts or call
 * a manager method, then read health, panels, texts, preferences or log lines. Waits are counted
 * in frames at 60 a second, with a few spare where a timer has to have run out. The chosen level,
 * the arm strike counts and the preferences live outside the fight's objects, so they are set
 * before the build. The last tests run spinning parts alone, without a manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/boss/BossRotation.h"
#include "tests/game/boss/BossFightFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

using boss_test::Ball;
using boss_test::BossFightTest;
using boss_test::Manager;
using game::PrefKeys;
using game::Prefs;

// Multiplied by a time to get a frame count. The arithmetic is in whole numbers, so the
// multiplication comes before the division: 60 * 5 / 4 is 75.
constexpr int kStepsPerSecond = 60;

// Counts log entries, not occurrences: an entry holding the fragment twice adds one. Analytics
// events are checked through the lines they log.
int LinesWith(std::string_view fragment) {
  int count = 0;
  for (const eng::Log::Entry& entry : eng::Log::Captured()) count += entry.text.find(fragment) != std::string::npos;
  return count;
}

// ---- Strikes on the body and the arms ----

TEST_F(BossFightTest, FiveContactsWithTheBodyRegisterOneStrikeOfTenAndOnePoint) {
  BuildAndFight();
  TouchBody(5);
  EXPECT_EQ(ai->bossHealthPoints, 90);
  EXPECT_EQ(manager->currentScore, 1);
  EXPECT_EQ(TextOf(manager->lcScoreText), "1");
  // Contacts six to ten make one more strike, so health is 100 - 2 * 10 = 80 and the score 2.
  TouchBody(5);
  EXPECT_EQ(ai->bossHealthPoints, 80);
  EXPECT_EQ(manager->currentScore, 2);
}

TEST_F(BossFightTest, AnArmStrikeCostsFiveAndTheSixthOnOneArmBreaksIt) {
  BuildAndFight();
  // Unlike the body, an arm takes a strike from each contact: 100 - 5 * 5 = 75, with the arm still
  // whole.
  for (int strike = 1; strike <= 5; ++strike) Touch(*armSpots[0]);
  EXPECT_EQ(ai->bossHealthPoints, 75);
  EXPECT_TRUE(arms[0]->activeSelf());
  EXPECT_EQ(ball->BrealArm_boss3, 0);
  Touch(*armSpots[0]);
  EXPECT_FALSE(arms[0]->activeSelf()) << "the whole arm goes";
  EXPECT_TRUE(arms[1]->activeSelf());
  EXPECT_EQ(ball->BrealArm_boss3, 1);
  EXPECT_EQ(manager->currentScore, 0) << "arm strikes score nothing";
}

TEST_F(BossFightTest, TheLevelTableMakesALaterBossTakeMoreStrikes) {
  // Set before the build, so the fight starts with it; the other tests run with the table's
  // default, where a body strike takes 10.
  levels.levelNumber[kLevel - 1].bossProperties.damagePoints = 5;
  BuildAndFight();
  TouchBody(5);
  EXPECT_EQ(ai->bossHealthPoints, 95);
  // Half of 5 comes out as the whole number 2, so health goes from 95 to 93.
  Touch(*armSpots[0]);
  EXPECT_EQ(ai->bossHealthPoints, 93) << "an arm strike costs half a body strike";
}

// The level's factor scales the speed the scene built the arms with, so placing the boss again (the bound
// DisplayInitialObjects runs once more) leaves them at that speed instead of multiplying it once more.
TEST_F(BossFightTest, ABossPlacedAgainSpinsAtItsLevelsFactorOfTheBuiltSpeed) {
  levels.levelNumber[kLevel - 1].bossProperties.spinSpeedFactor = 1.5f;
  // Build alone is used because the spinner has to hang under the boss, with its built speed set,
  // before DisplayInitialObjects applies the factor.
  Build();
  auto& spinner = scene().CreateEntity("arms", boss).AddComponent<game::BossRotation>();
  spinner.rotationSpeed = 40.0f;
  manager->ShowGamePlayPanel();
  manager->DisplayInitialObjects();
  EXPECT_FLOAT_EQ(spinner.rotationSpeed, 60.0f);
  // 40 * 1.5 is 60; scaling the already scaled speed would give 90 here.
  manager->DisplayInitialObjects();
  EXPECT_FLOAT_EQ(spinner.rotationSpeed, 60.0f);
}

TEST_F(BossFightTest, AnArmStruckInAnEarlierFightOfTheRunBreaksAtItsFirstStrike) {
  // The counts are static and outlast a single ball. Index 1 is the second arm; with 6 stored its
  // next strike is the seventh, so breaking must not depend on hitting exactly six.
  Ball::armStrikes[1] = 6;
  BuildAndFight();
  Touch(*armSpots[1]);
  EXPECT_FALSE(arms[1]->activeSelf());
  EXPECT_EQ(ball->BrealArm_boss3, 1);
}

TEST_F(BossFightTest, AfterThreeArmsBreakTheNextArmStrikeKillsWhateverTheHealth) {
  // With five strikes stored, one more is the sixth and breaks the arm, so three touches break
  // three arms and cost just 3 * 5 = 15 health.
  for (int n = 0; n < 3; ++n) Ball::armStrikes[static_cast<std::size_t>(n)] = 5;
  BuildAndFight();
  for (int n = 0; n < 3; ++n) Touch(*armSpots[static_cast<std::size_t>(n)]);
  ASSERT_EQ(ball->BrealArm_boss3, 3);
  ASSERT_EQ(ai->bossHealthPoints, 85);
  // An ordinary arm strike would leave 80; with three arms gone it takes the whole remaining 85.
  Touch(*armSpots[3]);
  EXPECT_EQ(ai->bossHealthPoints, 0);
  EXPECT_FALSE(boss->activeSelf());
}

// ---- Death and the level's end ----

TEST_F(BossFightTest, TheBossDiesAtExactlyZeroAndTheLevelCompletesOnce) {
  Prefs::Set(PrefKeys::kCurrentLevel, Manager::kLevelWithoutMenu);
  BuildAndFight();
  ai->bossHealthPoints = 10;
  // One contact is enough, as the first contact of a fight already registers a strike and the next
  // four add none.
  TouchBody(1);
  EXPECT_EQ(ai->bossHealthPoints, 0);
  EXPECT_FALSE(boss->activeSelf());
  TouchBody(5);  // what a stale contact would do
  // Two seconds plus two spare frames, 122 steps, so the check does not hang on the exact frame
  // the timer ends.
  Step(2 * kStepsPerSecond + 2);
  EXPECT_TRUE(manager->waitForPlayerRaysEntry) << "the exit carry starts 2 s after the death";
  EXPECT_FALSE(manager->isControlEnabled);
  Step(7 * kStepsPerSecond + 2);
  EXPECT_EQ(manager->currentPanel, Manager::kLevelCompletePanel);
  EXPECT_EQ(TextOf(manager->lcTitleText), "LEVEL 11 COMPLETED");
  // Exactly one line after the extra contacts and some nine seconds: a second death would have
  // logged the event again.
  EXPECT_EQ(LinesWith("Custom event : level_complete_vc2 (level_index = 11)"), 1);
}

TEST_F(BossFightTest, AnArmStrikeThatWouldGoBelowZeroShowsZeroOnTheBar) {
  BuildAndFight();
  // 3 - 5 would be -2; the boss's health and the value held by its bar both have to stop at 0.
  ai->bossHealthPoints = 3;
  Touch(*armSpots[0]);
  EXPECT_EQ(ai->bossHealthPoints, 0);
  EXPECT_EQ(bossBar->mHealthPoints, 0);
}

TEST_F(BossFightTest, DuringTheExitCarryContactsDoNothing) {
  BuildAndFight();
  // Starts the exit carry without killing the boss, so health is still 100 and a strike that got
  // through would show.
  manager->OnStage4Complete();
  TouchBody(6);
  Touch(*armSpots[0]);
  Touch(*harmfulArm);
  EXPECT_EQ(ai->bossHealthPoints, 100);
  EXPECT_EQ(control->lives, 9);
  // Stricter than the hit protection, under which a blow still shows its burst.
  EXPECT_EQ(powerDownBursts, 0);
}

TEST_F(BossFightTest, BeatingTheBossOpensTheNextLevelEvenAtThirty) {
  struct Case {
    int level;
    int stored;
    int after;
  };
  // Progress moves to level + 1 when the level just beaten is the furthest one. Beating level 11
  // with 20 stored must not lower it, and beating level 41 leaves 41.
  for (const Case c : {Case{30, 30, 31}, Case{11, 11, 12}, Case{11, 20, 20}, Case{41, 41, 41}}) {
    SCOPED_TRACE(c.level);
    Prefs::Set(PrefKeys::kCurrentLevel, c.stored);
    Build(c.level);
    manager->ShowLevelCompletePanel();
    EXPECT_EQ(Prefs::Get(PrefKeys::kCurrentLevel), c.after);
  }
}

TEST_F(BossFightTest, NextAlwaysPlaysTheLevelSceneAndReplayTheBossAgain) {
  Build();
  manager->LoadNextLevel();
  // Loading is not expected to finish inside the call, so a few frames pass before the name is
  // read.
  Step(3);
  EXPECT_EQ(loaded, "4_GamePlay_L");
  Build();
  manager->LoadGamePlay2();
  Step(3);
  EXPECT_EQ(loaded, "5_GamePlay_Boss");
}

TEST_F(BossFightTest, ABossLevelReportsItsFirstThreeStagesWithinTwoAndAHalfSeconds) {
  BuildAndFight();
  manager->Stage1StartAnalytics();
  EXPECT_EQ(LinesWith("level_11_stage_start_1_vc2 (stage_index = 1)"), 1);
  // 75 frames, or 1.25 s, is still too early for stage 2. Six more make 81, or 1.35 s, so its
  // report falls between those two moments.
  Step(kStepsPerSecond * 5 / 4);
  EXPECT_EQ(LinesWith("level_11_stage_start_2_vc2"), 0);
  Step(kStepsPerSecond / 10);
  EXPECT_EQ(LinesWith("level_11_stage_start_2_vc2 (stage_index = 2)"), 1);
  // 74 more frames bring the total to 155, just under 2.6 s.
  Step(kStepsPerSecond * 6 / 5 + 2);
  EXPECT_EQ(LinesWith("level_11_stage_start_3_vc2 (stage_index = 3)"), 1);
}

TEST_F(BossFightTest, NeitherTheBackKeyNorThePauseKeyPausesABossLevel) {
  BuildAndFight();
  // The keys are only queued here; the steps below deliver them.
  eng::Input::Get()->QueueBackKey();
  eng::Input::Get()->QueuePauseKey();
  Step(2);
  EXPECT_FALSE(manager->isPaused);
  EXPECT_EQ(manager->currentPanel, Manager::kGamePlayPanel);
}

// ---- The carried score ----

TEST_F(BossFightTest, TheCarriedScoreStartsTheCountAndEveryPanelShowsTheRunScore) {
  BuildAndFight(Manager::kLevelWithoutMenu + 10, 500);
  // Fifteen contacts are three strikes and three points: 500 + 3 = 503. Adding the carried part
  // twice would show 1003.
  TouchBody(15);
  Step();
  EXPECT_EQ(manager->currentScore, 503);
  EXPECT_EQ(TextOf(manager->tbsText), "503") << "the running score counts the carried part once";
  manager->ShowPausePanel();
  EXPECT_EQ(TextOf(manager->currentScoreTextPauseMenu), "503");
  manager->DisplayGameOverPanel();
  EXPECT_EQ(TextOf(manager->lcTBS_Text), "503");
  // The best score is that of the whole run, not the 3 points won in this fight.
  EXPECT_EQ(Prefs::Get(PrefKeys::kPlayerBestScore), 503);
}

TEST_F(BossFightTest, AContinuingRunGoesStraightToKeepFloatingAndAFreshOneToTapToStart) {
  // Starts a separate manager with just its label wired and returns the panel it opened and the
  // label's text. The carried score is the sole difference between the two calls.
  auto start = [this](int carried) {
    game::Manager_Menu::_levelSelectedToPlay = 11;
    Prefs::Set(PrefKeys::kTotalScoreBefBossLevel, carried);
    auto& m = scene().CreateEntity("m").AddComponent<Manager>();
    auto& label = scene().CreateEntity("label").AddComponent<eng::Text>();
    m.startButtonTextField = &label;
    Step();
    return std::make_pair(m.currentPanel, label.text);
  };
  // The panel constant is cast to int so that both pairs have the same type.
  EXPECT_EQ(start(400), std::make_pair(static_cast<int>(Manager::kIntroPanel), std::string("Keep Floating")));
  EXPECT_EQ(start(0), std::make_pair(static_cast<int>(Manager::kSplashPanel), std::string("TAP TO START")));
}

TEST_F(BossFightTest, OpenedWithNoLevelChosenItPlaysLevelOne) {
  Build(0);
  EXPECT_EQ(manager->currentLevel, 1);
  // The fallback is written back to the static choice too, so later readers see level 1 and not 0.
  EXPECT_EQ(game::Manager_Menu::_levelSelectedToPlay, 1);
}

// ---- The player's blows and health ----

TEST_F(BossFightTest, AHarmfulArmCostsAPointWithItsBuzzHintAndBurst) {
  Prefs::Set(PrefKeys::kSoundVolume, 1.0f);
  // A static menu setting, turned on before the blow so that the buzz reaches the log.
  game::Manager_Menu::_CanVibrate = true;
  BuildAndFight();
  Touch(*harmfulArm);
  EXPECT_EQ(control->lives, 8);
  EXPECT_EQ(powerDownBursts, 1);
  EXPECT_EQ(TextOf(manager->hintText), "Hint : Red Spiky objects reduces power.");
  // An assertion that stops the test, because front() on an empty vector is undefined.
  ASSERT_FALSE(vibrations.empty());
  EXPECT_EQ(vibrations.front(), 250);
}

TEST_F(BossFightTest, ABlowWithinTheHitProtectionShowsItsBurstButCostsNothing) {
  BuildAndFight();
  Touch(*harmfulArm);
  ASSERT_TRUE(control->freezeHealth);
  // Replaces the first blow's hint, so the last check would notice if the second blow wrote it
  // again. No step runs between the two blows, which keeps the second within the protection.
  manager->DisplayHint("");
  Touch(*harmfulArm);
  EXPECT_EQ(control->lives, 8);
  EXPECT_EQ(powerDownBursts, 2);
  EXPECT_EQ(TextOf(manager->hintText), "");
}

TEST_F(BossFightTest, ARevivalRestoresFourteenPointsWhateverTheStart) {
  BuildAndFight();
  control->lives = 1;
  Touch(*harmfulArm);
  EXPECT_EQ(manager->currentPanel, Manager::kRevivePanel) << "the last point opens the boss's revive offer";
  manager->OnSuccesfullRevival();
  // More than the 9 the fixture starts with; 14 is also the full mark of the player's bar, where 7
  // fills half.
  EXPECT_EQ(control->lives, 14);
  EXPECT_EQ(manager->currentPanel, Manager::kGamePlayPanel);
  EXPECT_EQ(ai->bossHealthPoints, 100) << "a revival does not heal the boss either way";
}

TEST_F(BossFightTest, TheHealthBarsFillToTheirOwnFullMarks) {
  BuildAndFight();
  // 7 of 14 is 0.5 for the player, and 25 of 100 is 0.25 for the boss.
  playerBar->SetHealthBarPointsTo(7);
  EXPECT_FLOAT_EQ(playerBar->TargetFill(), 0.5f);
  bossBar->SetHealthBarPointsTo(25);
  EXPECT_FLOAT_EQ(bossBar->TargetFill(), 0.25f);
  // 13 frames, just short of the quarter second's 15. Three more make 16, past the boss's delay
  // but well short of the 30 frames of the player's.
  Step(kStepsPerSecond / 4 - 2);
  EXPECT_FALSE(bossBar->IsRedBarFollowing());
  Step(3);
  EXPECT_TRUE(bossBar->IsRedBarFollowing()) << "the boss's red fill follows a quarter of a second later";
  EXPECT_FALSE(playerBar->IsRedBarFollowing()) << "the player's after half a second";
}

// ---- Pursuit ----

TEST_F(BossFightTest, TheBossClosesInAtThreeUnitsASecondAndStopsAheadOfThePlayer) {
  BuildAndFight();
  // The pursuit aims at a point 2.5 units ahead of the pivot along z, not at the pivot itself.
  const glm::vec3 goal = manager->playerRootObj.Get()->transform().position() + glm::vec3(0.0f, 0.0f, 2.5f);
  const float before = glm::distance(boss->transform().position(), goal);
  Step(kStepsPerSecond);
  // The tolerance of 0.1 is two frames of travel, at 3 / 60 = 0.05 a frame.
  EXPECT_NEAR(before - glm::distance(boss->transform().position(), goal), 3.0f, 0.1f);
  // Ten seconds are enough for 30 units, so the boss has arrived and must rest on the goal instead
  // of swinging around it.
  Step(10 * kStepsPerSecond);
  EXPECT_NEAR(glm::distance(boss->transform().position(), goal), 0.0f, 1e-4f) << "it never overshoots";
}

TEST_F(BossFightTest, PausingStopsThePursuitAndResumingGoesOn) {
  BuildAndFight();
  manager->ShowPausePanel();
  const glm::vec3 at = boss->transform().position();
  Step(30);
  // Compared exactly: a paused boss must not drift at all.
  EXPECT_EQ(boss->transform().position(), at);
  manager->ShowGamePlayPanel();
  Step(30);
  EXPECT_NE(boss->transform().position(), at);
}

TEST_F(BossFightTest, TheBossStateIsInTheDump) {
  BuildAndFight();
  TouchBody(5);
  nlohmann::json dump;
  // Both reports go into one object, so each has to keep to its own key.
  ai->ReportState(dump);
  control->ReportState(dump);
  EXPECT_EQ(dump["boss"]["bossHealthPoints"], 90);
  EXPECT_EQ(dump["boss"]["kind"], 1);
  EXPECT_TRUE(dump["boss"]["position"].is_array());
  EXPECT_EQ(dump["player"]["lives"], 9);
}

}  // namespace

namespace {

// ---- Spinning parts ----

class BossRotationTest : public testing_support::EngineTest {};

TEST_F(BossRotationTest, SpinsAboutItsDepthAxisWhileTheBossGameRuns) {
  auto& part = scene().CreateEntity("part").AddComponent<game::BossRotation>();
  part.rotationSpeed = 30.0f;
  Step(60);
  // A turn of -30 degrees may be read as -30 or as 330; adding 360 before the remainder maps both
  // to 330.
  EXPECT_NEAR(std::fmod(part.transform().localEulerAngles().z + 360.0f, 360.0f), 330.0f, 0.5f)
      << "30 degrees clockwise";
  EXPECT_EQ(part.RotateDirection(), -1) << "BossRotation never reverses by itself";
}

TEST_F(BossRotationTest, ASecondKindWithItsBoundsCrossedReversesFirstAfterAboutHalfADelayNearTheMaximum) {
  auto& part = scene().CreateEntity("part").AddComponent<game::BossRotation2>();
  // The minimum is deliberately above the maximum. The first step then pulls it to 0.1 below the
  // maximum, 2.0 - 0.1 = 1.9.
  part.directionInverseDelayMin = 4.0f;
  part.directionInverseDelayMax = 2.0f;
  Step();
  EXPECT_FLOAT_EQ(part.directionInverseDelayMin, 1.9f);
  // The frame of the next reversal, counted from now.
  auto nextReversal = [&] {
    const int before = part.RotateDirection();
    // Gives up after 600 frames, ten seconds, and returns -1, which fails the lower bounds below.
    for (int frame = 1; frame <= 600; ++frame) {
      Step();
      if (part.RotateDirection() != before) return frame;
    }
    return -1;
  };
  // Half of 1.9 to 2 s is 57 to 60 frames. The two frames of slack also cover the step already
  // taken above.
  const int first = nextReversal();
  EXPECT_GE(first, 0.95 * 60 - 2) << "half of a delay of at least 1.9 s";
  EXPECT_LE(first, 1.0 * 60 + 2);
  for (int i = 0; i < 3; ++i) {
    // Full delays from now on, 114 to 120 frames, with the same slack.
    const int next = nextReversal();
    EXPECT_GE(next, 1.9 * 60 - 2) << "later reversals wait between 1.9 and 2 s";
    EXPECT_LE(next, 2.0 * 60 + 2);
  }
}

}  // namespace
