/*
 * Runs the endless manager in the fixture's scene and checks scoring, interval changes, the limit
 * on missed enemies, revival, game over, pausing and milestones. Tests set the kills or the camera
 * depth directly, step a fixed number of frames, and then read the manager's fields, the texts and
 * the recorded events and posts. Kills and the next milestone are static on the manager, so they
 * do not belong to one scene. Some results must be there as soon as a call returns, others only
 * after a frame; where a test steps shows which.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/endless/GamePlayManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "tests/game/endless/EndlessManagerFixture.h"

namespace {

using endless_test::EndlessManagerTest;
using endless_test::Manager;
using game::PrefKeys;
using game::Prefs;

// The exact text that must appear when the limit is reached; it stays hidden up to the ninth
// counted miss.
constexpr const char* kMissedLimitHint = "Hint : You Can't miss more than 10 Enemies.";

// ---- Score ----

TEST_F(EndlessManagerTest, TheRunningScoreShowsTimeUnitsUntilTheFirstKillThenUnitsTimesKills) {
  BuildAndPlay();
  Step(90);
  const int units = manager->currentTimeInSmallUnits;
  // A lower bound and not an exact count, so a unit that ends a frame later does not break the
  // test. The checks below use the units actually measured.
  ASSERT_GE(units, 14);
  EXPECT_EQ(TextOf(manager->tbsText), std::to_string(units));
  // The two differ on purpose before the first kill: the text shows the units alone, while the
  // score is units times kills and so 0.
  EXPECT_EQ(manager->RunScoreNow(), 0);

  Manager::totalKills = 3;
  Step();
  // The clock is read again because the step may have completed another unit.
  EXPECT_EQ(manager->RunScoreNow(), 3LL * manager->currentTimeInSmallUnits);
  EXPECT_EQ(TextOf(manager->tbsText), std::to_string(3 * manager->currentTimeInSmallUnits));
  EXPECT_EQ(TextOf(manager->lcTotalTimeText), std::to_string(manager->currentTimeInSmallUnits));
}

TEST_F(EndlessManagerTest, TheScoreOfAVeryLongRunDoesNotOverflow) {
  // The product, 10,000,000,000, does not fit in 32 bits, so the score is kept in a wider type.
  // Where a plain int is needed it is held at the largest value, 2147483647, instead of wrapping
  // round.
  EXPECT_EQ(game::RunScore(100000, 100000), 10000000000LL);
  EXPECT_EQ(game::SaturatedInt(10000000000LL), 2147483647);
}

// ---- Intervals ----

TEST_F(EndlessManagerTest, AnIntervalStartsWhenTheCameraPassesItsLimitAndNotBefore) {
  settings.riseUpSpeed = 0.0f;  // the camera moves only where the test puts it
  Build();
  Step();
  EXPECT_EQ(manager->currentInterval, 0) << "the first interval starts at depth 0";
  EXPECT_EQ(manager->currentIntervalCompletionTimeLimit, 10);

  // Just short of the limit of 10 nothing changes; at exactly 10.0 the next interval starts, so
  // the limit itself counts as passed.
  PlaceCamera(9.9f);
  Step();
  EXPECT_EQ(manager->currentInterval, 0);
  EXPECT_EQ(manager->availableEnemy, 1);

  PlaceCamera(10.0f);
  Step();
  EXPECT_EQ(manager->currentInterval, 1);
  EXPECT_EQ(manager->currentIntervalCompletionTimeLimit, 20) << "the limit is the camera depth plus the length";
  // These are the fixture's values for index 1: kind 1 + 1, earlier kinds included, rotation type
  // 1 + 1, no random rotation and speed 1.1.
  EXPECT_EQ(manager->availableEnemy, 2);
  EXPECT_TRUE(manager->includeAllPreviousEnemies);
  EXPECT_EQ(manager->npcRotationType, 2);
  EXPECT_FALSE(manager->haveRandomRotationType);
  EXPECT_FLOAT_EQ(manager->npcMaxSpeed, 1.1f);
  EXPECT_TRUE(manager->canCheckIntervalTime);

  // A camera far past the limit starts only the next interval in one frame.
  PlaceCamera(95.0f);
  Step();
  EXPECT_EQ(manager->currentInterval, 2);
  // The new limit is 95 + 10 and not 20 + 10. An interval always gets its full length from where
  // the camera is, however late it starts.
  EXPECT_EQ(manager->currentIntervalCompletionTimeLimit, 105);
}

TEST_F(EndlessManagerTest, TheLastIntervalStopsTheChecksAndTheRunStaysOnIt) {
  settings.riseUpSpeed = 0.0f;
  Build();
  Step();
  PlaceCamera(7.5f);
  manager->StartInterval(kIntervalCount - 1);
  EXPECT_EQ(manager->currentInterval, 12);
  // 7.5 + 10 is 17.5, and the limit is a whole number, so the fraction is dropped.
  EXPECT_EQ(manager->currentIntervalCompletionTimeLimit, 17);
  EXPECT_FALSE(manager->canCheckIntervalTime);
  EXPECT_EQ(manager->availableEnemy, 13);

  // Far beyond the limit of 17, which would start another interval if checks were still on.
  PlaceCamera(500.0f);
  Step(3);
  EXPECT_EQ(manager->currentInterval, 12);

  // Asked for one past the end (a scene built by hand), it keeps the settings in force.
  manager->canCheckIntervalTime = true;
  manager->StartInterval(13);
  EXPECT_EQ(manager->currentInterval, 12);
  EXPECT_EQ(manager->availableEnemy, 13);
  EXPECT_FALSE(manager->canCheckIntervalTime);
  // A negative index is ignored as well, and the last interval stays in force.
  manager->StartInterval(-3);
  EXPECT_EQ(manager->currentInterval, 12);
}

TEST_F(EndlessManagerTest, OnlyIntervalsThreeFourSixEightTenAndTwelveSendEvents) {
  Build();
  Step();
  // Drops whatever was sent while the scene started, so the list below holds only events from the
  // loop.
  events->events.clear();
  for (int i = 1; i < kIntervalCount; ++i) manager->StartInterval(i);
  EXPECT_EQ(events->events, (std::vector<std::string>{
                                "endlessMode_30sec endlessMode_30secCounter=1",
                                "endlessMode_1min endlessMode_1minCounter=1",
                                "endlessMode_2min endlessMode_2minCounter=1",
                                "endlessMode_3min endlessMode_3minCounter=1",
                                "endlessMode_4min endlessMode_4minCounter=1",
                                "endlessMode_5min endlessMode_5minCounter=1",
                            }));
  // Tried one by one so that a failure names the index. The run is already on interval 12, so this
  // also shows that StartInterval accepts an earlier one.
  for (int quiet : {5, 7, 9, 11}) {
    SCOPED_TRACE(quiet);
    events->events.clear();
    manager->StartInterval(quiet);
    EXPECT_TRUE(events->events.empty());
  }
}

// ---- Missed enemies ----

TEST_F(EndlessManagerTest, TheFirstMissOnlyWarnsAndTheEleventhOpensTheReviveOffer) {
  BuildAndPlay();
  // The first miss of a run only uses up the warning, so n calls count as n - 1 misses.
  manager->OnNPC_missed();
  Step();
  EXPECT_EQ(manager->MissedNPCs(), 0);
  EXPECT_EQ(TextOf(manager->NpcMissedTextField), "0/10");
  EXPECT_EQ(ActivePanel(), Manager::kGamePlayPanel);

  for (int i = 1; i <= 9; ++i) manager->OnNPC_missed();
  Step();
  EXPECT_EQ(TextOf(manager->NpcMissedTextField), "9/10");
  EXPECT_EQ(ActivePanel(), Manager::kGamePlayPanel);
  EXPECT_EQ(TextOf(manager->hintText), "");

  manager->OnNPC_missed();
  EXPECT_EQ(manager->MissedNPCs(), 10);
  // Checked without a step in between: the offer opens inside the call that reaches the limit.
  EXPECT_EQ(ActivePanel(), Manager::kRevivePanel);
  EXPECT_TRUE(manager->isPaused);
  EXPECT_FALSE(manager->ClockRunning());
  EXPECT_EQ(TextOf(manager->hintText), kMissedLimitHint);
}

TEST_F(EndlessManagerTest, ARevivalClearsTheMissesAndKeepsTheScore) {
  BuildAndPlay();
  Step(60);
  Manager::totalKills = 4;
  // One warning and ten counted misses, which is just enough to open the offer.
  for (int i = 0; i < 11; ++i) manager->OnNPC_missed();
  ASSERT_EQ(ActivePanel(), Manager::kRevivePanel);
  // Imitates a player who has died, so the revival must bring back both the root and the lives.
  playerRoot->SetActive(false);
  control->lives = 0;
  const int units = manager->currentTimeInSmallUnits;

  manager->OnSuccesfullRevival();
  EXPECT_EQ(manager->MissedNPCs(), 0);
  EXPECT_EQ(ActivePanel(), Manager::kGamePlayPanel);
  EXPECT_TRUE(playerRoot->activeSelf());
  EXPECT_EQ(control->lives, 4);
  EXPECT_EQ(Manager::totalKills.get(), 4);
  Step();
  EXPECT_EQ(TextOf(manager->NpcMissedTextField), "0/10");
  EXPECT_GE(manager->currentTimeInSmallUnits, units) << "the clock carries on from where it stopped";
  // One frame has passed since the revival, so the clock can have gained at most one unit.
  EXPECT_LE(manager->currentTimeInSmallUnits, units + 1);
  // The warning is spent: the next miss counts.
  manager->OnNPC_missed();
  EXPECT_EQ(manager->MissedNPCs(), 1);
}

// ---- Game over ----

TEST_F(EndlessManagerTest, TheBestScoreIsKeptOnlyWhenBeaten) {
  struct Case {
    const char* name;
    int storedBest;
    int kills;
    bool beaten;
  };
  const std::vector<Case> cases = {
      {"beaten", 10, 5, true},
      {"equalled", -1, 5, false},  // -1: the stored best is this run's score
      {"missed", 100000, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework sets the fixture up only once per test, so each case restarts it by hand.
    // Tearing down comes first because a fixture is already in place, the first time round too.
    TearDown();
    SetUp();
    BuildAndPlay();
    Step(90);
    Manager::totalKills = c.kills;
    manager->DisplayGameOverPanel();
    // The first run only measures how many units 90 frames give. The score is units times kills,
    // and the "equalled" case needs it in advance as the stored best.
    const int units = manager->currentTimeInSmallUnits;
    const int score = units * c.kills;
    const int stored = c.storedBest < 0 ? score : c.storedBest;
    // Stored before the panel reads it, as an earlier run would have left it.
    Prefs::Set(PrefKeys::kPlayerBestScoreEndless, stored);
    TearDown();
    SetUp();
    Prefs::Set(PrefKeys::kPlayerBestScoreEndless, stored);
    BuildAndPlay();
    Step(90);
    // The second run must take the same number of frames as the first, or the stored score would
    // no longer equal its own.
    ASSERT_EQ(manager->currentTimeInSmallUnits, units) << "the same run twice";
    Manager::totalKills = c.kills;

    manager->DisplayGameOverPanel();
    EXPECT_EQ(ActivePanel(), Manager::kGameOverPanel);
    EXPECT_EQ(TextOf(manager->lcTBS_Text), std::to_string(units) + " x " + std::to_string(c.kills));
    EXPECT_EQ(TextOf(manager->lcTotalKillsText), std::to_string(c.kills));
    EXPECT_EQ(manager->totalScoreForCurrentLevel, score);
    // An equal score does not count as beaten; the stored value and the run's score are then the
    // same number.
    EXPECT_EQ(Prefs::Get(PrefKeys::kPlayerBestScoreEndless), c.beaten ? score : stored);
    EXPECT_EQ(TextOf(manager->playerCurrentBestTextField), std::to_string(stored)) << "the old best first";
    Step(100);
    EXPECT_EQ(TextOf(manager->playerCurrentBestTextField), std::to_string(stored));
    // The new best replaces the old one on screen somewhere between 100 and 130 frames after the
    // panel opens, so both sides of the change are checked.
    Step(30);
    EXPECT_EQ(TextOf(manager->playerCurrentBestTextField), std::to_string(c.beaten ? score : stored));
    EXPECT_EQ(Manager::totalKills.get(), 0) << "the score animation clears the kills";
    // Exactly one post for the whole game over, beaten or not; the assertion also guards the index
    // below.
    ASSERT_EQ(poster->posts.size(), 1u);
    EXPECT_EQ(poster->posts[0].first, score);
    EXPECT_EQ(poster->posts[0].second, game::LeaderboardPoster::Board::Endless);
  }
}

TEST_F(EndlessManagerTest, TheGameOverFirstOpensTheReviveOfferAndSlowsTheRise) {
  BuildAndPlay();
  Step(120);
  ASSERT_FLOAT_EQ(manager->currentRiseUpSpeed, 1.0f);
  // Unlike DisplayGameOverPanel, this call puts the revive offer first, so no score may have been
  // posted yet.
  manager->ShowGameOverPanel();
  EXPECT_EQ(ActivePanel(), Manager::kRevivePanel);
  EXPECT_TRUE(manager->isPaused);
  EXPECT_TRUE(poster->posts.empty());
  Step(120);
  EXPECT_FLOAT_EQ(manager->currentRiseUpSpeed, 0.0f);
}

// ---- Pause, rise speed and milestones ----

TEST_F(EndlessManagerTest, PauseStopsTheRiseAtOnceAndResumeRampsUpByATenthEveryTenthOfASecond) {
  BuildAndPlay();
  // Reaching 1.0 takes ten steps of a tenth, six frames apart, so about 60 frames; 120 leaves
  // plenty to spare.
  Step(120);
  ASSERT_FLOAT_EQ(manager->currentRiseUpSpeed, 1.0f);
  manager->ShowPausePanel();
  EXPECT_FLOAT_EQ(manager->currentRiseUpSpeed, 0.0f);
  EXPECT_EQ(ActivePanel(), Manager::kPausePanel);
  EXPECT_TRUE(manager->isPaused);
  const int units = manager->currentTimeInSmallUnits;
  Step(60);
  EXPECT_FLOAT_EQ(manager->currentRiseUpSpeed, 0.0f);
  EXPECT_EQ(manager->currentTimeInSmallUnits, units) << "the clock stands while paused";

  manager->ShowGamePlayPanel();
  // The first tenth is added within the resume call itself, before any frame has run.
  EXPECT_NEAR(manager->currentRiseUpSpeed, 0.1f, 1e-5f);
  EXPECT_FALSE(manager->isPaused);
  // Each step is one tenth, at most one every six frames (0.1 s).
  float previous = manager->currentRiseUpSpeed;
  int lastStepFrame = 0;
  int steps = 0;
  // Nine more steps at six frames each need about 54 frames, so 90 is enough to reach full speed.
  for (int frame = 1; frame <= 90; ++frame) {
    Step();
    const float now = manager->currentRiseUpSpeed;
    if (std::abs(now - previous) < 1e-3f) continue;  // the last step snaps onto the target
    EXPECT_NEAR(now - previous, 0.1f, 1e-4f) << "frame " << frame;
    // Frame 0 stands for the resume call, so the wait before the first step is checked too.
    EXPECT_GE(frame - lastStepFrame, 6) << "frame " << frame;
    lastStepFrame = frame;
    previous = now;
    ++steps;
  }
  // From 0.1 to 1.0 there are nine steps; asking for eight leaves room for rounding in the last
  // one.
  EXPECT_GE(steps, 8);
  EXPECT_FLOAT_EQ(manager->currentRiseUpSpeed, 1.0f);
}

TEST_F(EndlessManagerTest, MilestonesAreAnnouncedOneAFrame) {
  BuildAndPlay();
  Step(30);
  Manager::totalKills = 1000000;  // past the first four milestones at once
  Step();
  // The number moves on by one per frame even though the score is already past several milestones:
  // 2, then 3, then 5 after two more frames. Each message therefore gets its turn.
  EXPECT_EQ(Manager::nextAchievementNumber.get(), 2);
  EXPECT_EQ(TextOf(achievement->messageTextField), "5,000 Score");
  Step();
  EXPECT_EQ(Manager::nextAchievementNumber.get(), 3);
  Step(2);
  EXPECT_EQ(Manager::nextAchievementNumber.get(), 5);
}

TEST_F(EndlessManagerTest, KillsAreKeptWhenLeavingFromThePause) {
  // An empty scene under the menu's name gives LoadMenu somewhere to go.
  engine->scenes().Register("2_MainMenu", [](eng::Scene&) {});
  BuildAndPlay();
  Step(30);
  Manager::totalKills = 6;
  manager->ShowPausePanel();
  manager->LoadMenu();
  // Read before stepping, while the endless scene and its panels still exist. The kills below are
  // static and can be read after the scene has changed.
  EXPECT_EQ(ActivePanel(), Manager::kLoadingPanel);
  Step(5);
  EXPECT_EQ(Manager::totalKills.get(), 6);
}

TEST_F(EndlessManagerTest, TheStateDumpShowsTheIntervalAndTheMisses) {
  BuildAndPlay();
  manager->StartInterval(4);
  manager->OnNPC_missed();
  manager->OnNPC_missed();
  nlohmann::json dump;
  manager->ReportState(dump);
  EXPECT_EQ(dump["manager"]["currentInterval"], 4);
  // Index 4 allows kind 5 in the fixture's table.
  EXPECT_EQ(dump["manager"]["availableEnemy"], 5);
  // Two misses were reported, but the first one was the warning, so one is counted and firstMiss
  // is true.
  EXPECT_EQ(dump["manager"]["missedNPCs"], 1);
  EXPECT_EQ(dump["manager"]["firstMiss"], true);
  EXPECT_EQ(dump["manager"]["intervalCount"], kIntervalCount);
}

}  // namespace
