/*
 * Checks how stars (power increase) and spiky objects (power decrease) are taken from their pools
 * and placed ahead of the player on timers. The start call picks level or endless mode, turns each
 * rate into an interval and schedules a spawn method by name. A spawn needs the game-play panel, a
 * player and a free pool entry; if one is missing the timer still goes on. Both kinds draw on one
 * shared offset that spaces them out along z. Some tests let the timers run, others call the spawn
 * methods directly and run no step, so that no timer interferes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/pickups/PowerUpsController.h"
#include "tests/game/pickups/SpawnerFixture.h"

namespace {

using game::PowerUpsController;
using spawner_test::Pool;

// These must match the names the controller schedules under; with a misspelt one, the checks that
// a timer is not running would prove nothing.
constexpr const char* kIncreaseLevels = "InstantiatePowerIncreaseCollectable_Levels";
constexpr const char* kDecreaseLevels = "InstantiatePowerDecreaseCollectable_Levels";
constexpr const char* kIncreaseEndless = "InstantiatePowerIncreaseCollectable";
constexpr const char* kDecreaseEndless = "InstantiatePowerDecreaseCollectable";

class PowerUpsControllerTest : public spawner_test::SpawnerTest {
 protected:
  void SetUp() override {
    SpawnerTest::SetUp();
    // Six of each are enough for the timed tests: the busiest, an endless rate of 2 over 45 s,
    // places five.
    stars = MakePool("star", 6);
    spikes = MakePool("spike", 6);
    controller = &scene().CreateEntity("powerUps").AddComponent<PowerUpsController>();
    controller->player = player;
    controller->allPowerIncreaseColletables = stars;
    controller->allPowerDecreaseColletables = spikes;
  }

  // Has to come before the start call, which works out the intervals from these rates.
  void PlayLevelWithRates(int level, int increaseRate, int decreaseRate) {
    PlayLevel(level);
    manager->powerIncrease_sr = increaseRate;
    manager->powerDecrease_sr = decreaseRate;
  }

  int PdcLines() const {
    int lines = 0;
    for (const eng::Log::Entry& entry : eng::Log::Captured()) lines += entry.text == "pdc levels" ? 1 : 0;
    return lines;
  }

  Pool stars;
  Pool spikes;
  PowerUpsController* controller = nullptr;
};

TEST_F(PowerUpsControllerTest, LevelSpawnsComeEveryFortyOverTheRateWholeSeconds) {
  PlayLevelWithRates(5, 3, 2);
  controller->InstantiateInitialCollectables();
  // The window closes before the next star at 39 s and the next spiky object at 41.5 s. An
  // unrounded interval would show up as 13.33 and 26.67.
  const auto times = SpawnTimes({&stars, &spikes}, 30.0);
  // 40 / 3 is 13 whole seconds, 40 / 2 is 20; the spiky objects start 1.5 s late.
  ExpectTimes(times[0], {0.0, 13.0, 26.0});
  ExpectTimes(times[1], {1.5, 21.5});
  EXPECT_FALSE(controller->IsInvoking(kIncreaseEndless));
  EXPECT_FALSE(controller->IsInvoking(kDecreaseEndless));
}

TEST_F(PowerUpsControllerTest, EndlessSpawnsComeEveryTwentyOverTheEndlessRate) {
  PlayEndless();
  endless.rates.powerIncrease = 3;
  endless.rates.powerDecrease = 1;
  // The level manager's rates do not count in the endless scene.
  PlayLevelWithRates(5, 40, 40);
  // Setting up the level above selected level mode, so the flag is put back before the controller
  // reads it.
  game::Manager_Menu::_IsLevelModeSelected = false;

  controller->InstantiateInitialCollectables();
  // 20 / 3 is 6 whole seconds and 20 / 1 is 20; in endless mode the spiky objects start 0.5 s
  // late.
  const auto times = SpawnTimes({&stars, &spikes}, 21.0);
  ExpectTimes(times[0], {0.0, 6.0, 12.0, 18.0});
  ExpectTimes(times[1], {0.5, 20.5});
  EXPECT_FALSE(controller->IsInvoking(kIncreaseLevels));
  EXPECT_FALSE(controller->IsInvoking(kDecreaseLevels));
}

TEST_F(PowerUpsControllerTest, IntervalIsTheWholeSecondsOfThePeriodOverTheRate) {
  struct Case {
    bool levelMode;
    int rate;
    float interval;
  };
  // The division drops the fraction: 40 / 7 is 5.71 and becomes 5. A rate above the period, 41 or
  // 21, gives an interval of 0.
  for (const Case& c :
       {Case{true, 1, 40.0f}, Case{true, 3, 13.0f}, Case{true, 7, 5.0f}, Case{true, 40, 1.0f}, Case{true, 41, 0.0f},
        Case{false, 1, 20.0f}, Case{false, 3, 6.0f}, Case{false, 20, 1.0f}, Case{false, 21, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << (c.levelMode ? "level" : "endless") << " rate " << c.rate);
    // Each case starts from a new scene, so that timers and rates of the case before cannot carry
    // over.
    TearDown();
    SetUp();
    if (c.levelMode) {
      PlayLevelWithRates(5, c.rate, c.rate);
    } else {
      PlayEndless();
      endless.rates.powerIncrease = c.rate;
      endless.rates.powerDecrease = c.rate;
    }
    controller->InstantiateInitialCollectables();
    EXPECT_EQ(controller->PowerIncreaseInterval(), c.interval);
    EXPECT_EQ(controller->PowerDecreaseInterval(), c.interval);
  }
}

TEST_F(PowerUpsControllerTest, ARateAboveThePeriodSpawnsAgainAtEveryFrameTick) {
  for (const bool levelMode : {true, false}) {
    SCOPED_TRACE(levelMode ? "level" : "endless");
    TearDown();
    SetUp();
    if (levelMode) {
      // 40 / 41 comes to 0 whole seconds. The zero for the other kind keeps spiky objects out of
      // the test.
      PlayLevelWithRates(5, 41, 0);
    } else {
      PlayEndless();
      endless.rates.powerIncrease = 21;
      endless.rates.powerDecrease = 0;
    }
    controller->InstantiateInitialCollectables();
    // An interval of zero means one spawn per tick and not an endless loop within a tick: one star
    // after the first step, four after the fourth.
    for (std::size_t frame = 1; frame <= 4; ++frame) {
      Step();
      EXPECT_EQ(ActiveCount(stars), frame);
    }
  }
}

TEST_F(PowerUpsControllerTest, ARateOfZeroSwitchesThatKindOff) {
  struct Case {
    bool levelMode;
    int increaseRate;
    int decreaseRate;
  };
  // A rate of zero has to be caught before the division and must not affect the other kind.
  for (const Case& c : {Case{true, 0, 2}, Case{true, 2, 0}, Case{false, 0, 2}, Case{false, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << (c.levelMode ? "level" : "endless") << " rates " << c.increaseRate << ", "
                                    << c.decreaseRate);
    TearDown();
    SetUp();
    if (c.levelMode) {
      PlayLevelWithRates(5, c.increaseRate, c.decreaseRate);
    } else {
      PlayEndless();
      endless.rates.powerIncrease = c.increaseRate;
      endless.rates.powerDecrease = c.decreaseRate;
    }
    controller->InstantiateInitialCollectables();
    // Longer than the 40 s interval of the slowest rate, so a kind that has not appeared is
    // switched off and not just late.
    StepSeconds(45.0);
    EXPECT_EQ(ActiveCount(stars) > 0, c.increaseRate != 0);
    EXPECT_EQ(ActiveCount(spikes) > 0, c.decreaseRate != 0);
  }
}

TEST_F(PowerUpsControllerTest, LevelOneWaitsForTheEndOfItsTutorial) {
  PlayLevelWithRates(1, 3, 1);
  // In level 1 this call schedules nothing; spawning waits for the second entry point used below.
  controller->InstantiateInitialCollectables();
  EXPECT_FALSE(controller->IsInvoking(kIncreaseLevels));
  EXPECT_FALSE(controller->IsInvoking(kDecreaseLevels));
  StepSeconds(20.0);
  EXPECT_EQ(ActiveCount(stars), 0u);
  EXPECT_EQ(ActiveCount(spikes), 0u);

  // The level manager reaches the controller by name when the tutorial ends.
  ASSERT_TRUE(controller->CallMethod("InstantiateInitialPowerUpsForFirstTime"));
  // Times count from here, not from the start of the level. The stars begin at 4.75 s and repeat
  // every 13 s, the spiky objects begin at 4 s and repeat every 40 s, so here the spiky objects
  // come first.
  const auto times = SpawnTimes({&stars, &spikes}, 45.0);
  ExpectTimes(times[0], {4.75, 17.75, 30.75, 43.75});
  ExpectTimes(times[1], {4.0, 44.0});
}

TEST_F(PowerUpsControllerTest, TheTutorialEndBringsNoKindWhoseRateIsZero) {
  PlayLevelWithRates(1, 0, 2);
  controller->InstantiateInitialCollectables();
  controller->InstantiateInitialPowerUpsForFirstTime();
  EXPECT_FALSE(controller->IsInvoking(kIncreaseLevels));
  // Six seconds are past both first spawns, at 4 s and 4.75 s, but well before the second spiky
  // object at 24 s.
  StepSeconds(6.0);
  EXPECT_EQ(ActiveCount(stars), 0u);
  EXPECT_EQ(ActiveCount(spikes), 1u);
}

TEST_F(PowerUpsControllerTest, InitialCollectablesCanBeStartedByName) {
  PlayLevelWithRates(5, 3, 2);
  // The call goes by a text name, so renaming the method without its registered name would break
  // it at run time, not at compile time.
  ASSERT_TRUE(controller->CallMethod("InstantiateInitialCollectables"));
  EXPECT_TRUE(controller->IsInvoking(kIncreaseLevels));
  EXPECT_TRUE(controller->IsInvoking(kDecreaseLevels));
}

TEST_F(PowerUpsControllerTest, BothKindsShareOneGenerationPointThatWrapsToFive) {
  PlayLevelWithRates(5, 3, 2);
  const float playerZ = kPlayerPosition.z;
  controller->InstantiatePowerIncreaseCollectable_Levels();
  controller->InstantiatePowerDecreaseCollectable_Levels();
  controller->InstantiatePowerIncreaseCollectable_Levels();
  const std::vector<eng::Entity*> placedStars = Active(stars);
  const std::vector<eng::Entity*> placedSpikes = Active(spikes);
  ASSERT_EQ(placedStars.size(), 2u);
  ASSERT_EQ(placedSpikes.size(), 1u);
  // A spawn lies at the player's z plus 10 plus the offset, which then grows by 5. From the
  // starting 2 this gives 12, 17 and 22 in the order of the calls, whichever kind is placed, and
  // leaves 17.
  EXPECT_FLOAT_EQ(placedStars[0]->transform().position().z, playerZ + 12.0f);
  EXPECT_FLOAT_EQ(placedSpikes[0]->transform().position().z, playerZ + 17.0f);
  EXPECT_FLOAT_EQ(placedStars[1]->transform().position().z, playerZ + 22.0f);
  EXPECT_EQ(controller->collectableGenerationPoint, 17);

  // Just short of the wrap: 142 + 5 is 147 and stays. The next object lies at 147 + 10 = 157, and
  // since 152 is past 150 the offset goes back to 5, not to the initial 2. The star after it lies
  // at 15.
  controller->collectableGenerationPoint = 142;
  controller->InstantiatePowerDecreaseCollectable_Levels();
  EXPECT_EQ(controller->collectableGenerationPoint, 147);
  controller->InstantiatePowerDecreaseCollectable_Levels();
  EXPECT_FLOAT_EQ(Active(spikes)[2]->transform().position().z, playerZ + 157.0f);
  EXPECT_EQ(controller->collectableGenerationPoint, 5);
  controller->InstantiatePowerIncreaseCollectable_Levels();
  EXPECT_FLOAT_EQ(Active(stars)[2]->transform().position().z, playerZ + 15.0f);

  // Reaching 150 exactly wraps too.
  controller->collectableGenerationPoint = 145;
  controller->InstantiatePowerIncreaseCollectable_Levels();
  EXPECT_EQ(controller->collectableGenerationPoint, 5);
}

TEST_F(PowerUpsControllerTest, SpawnsLieOnTheGroundWithinThreeOfTheMiddle) {
  PlayEndless();
  // One star for each of the 200 calls, since none goes back to the pool during the test.
  stars = MakePool("manyStars", 200);
  controller->allPowerIncreaseColletables = stars;
  // Both start outside the range on the wrong side, so the first spawn replaces them.
  float lowest = 10.0f;
  float highest = -10.0f;
  // With an even draw over 6 units, a spawn misses the outer half unit of one side with a chance
  // of 11/12. That all 200 miss it happens less than once in ten million runs, so 2.5 can be
  // demanded on both sides.
  for (int i = 0; i < 200; ++i) {
    controller->InstantiatePowerIncreaseCollectable();
    // The pool fills in order, so the last active star is the one just placed.
    const glm::vec3 at = Active(stars).back()->transform().position();
    EXPECT_EQ(at, controller->LastSpawnPosition());
    EXPECT_EQ(at.y, 0.0f);
    lowest = std::min(lowest, at.x);
    highest = std::max(highest, at.x);
  }
  EXPECT_GE(lowest, -3.0f);
  EXPECT_LE(highest, 3.0f);
  // Drawn across the whole width, not pinned to one side.
  EXPECT_LT(lowest, -2.5f);
  EXPECT_GT(highest, 2.5f);
}

TEST_F(PowerUpsControllerTest, AFullPoolYieldsNothingButTheTimerGoesOn) {
  PlayLevelWithRates(5, 3, 2);
  for (const eng::Weak<eng::Entity>& star : stars) star->SetActive(true);
  // Positions before the call, to show that no star already in play is taken and moved.
  const std::vector<glm::vec3> before = [&] {
    std::vector<glm::vec3> at;
    for (const eng::Weak<eng::Entity>& star : stars) at.push_back(star->transform().position());
    return at;
  }();

  controller->InstantiatePowerIncreaseCollectable_Levels();
  // A spawn that found no free star must not use up an offset, or gaps would appear along the
  // track.
  EXPECT_EQ(controller->collectableGenerationPoint, 2);
  // The start call was not made in this test, so the timer was set by the spawn method, which
  // keeps itself going even when it places nothing.
  EXPECT_TRUE(controller->IsInvoking(kIncreaseLevels));
  for (std::size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(stars[i]->transform().position(), before[i]);

  // Once a star is back in the pool, the next tick of the timer places it.
  stars[4]->SetActive(false);
  // Only star 4 is free, and it gets the offset of 2 that the failed call left unused: 2 + 10 =
  // 12.
  controller->InstantiatePowerIncreaseCollectable_Levels();
  EXPECT_TRUE(stars[4]->activeSelf());
  EXPECT_FLOAT_EQ(stars[4]->transform().position().z, kPlayerPosition.z + 12.0f);
}

TEST_F(PowerUpsControllerTest, LevelSpawnsNeedTheGamePlayPanelAndEnabledControls) {
  struct Case {
    int panel;
    bool controls;
    bool spawns;
  };
  // Panel and controls must both allow it: the play panel with controls off is refused, and so are
  // other panels with controls on.
  for (const Case& c :
       {Case{2, true, true}, Case{2, false, false}, Case{1, true, false}, Case{6, true, false}, Case{7, true, false}}) {
    SCOPED_TRACE(testing::Message() << "panel " << c.panel << " controls " << c.controls);
    TearDown();
    SetUp();
    PlayLevelWithRates(5, 3, 2);
    manager->currentPanel = c.panel;
    manager->isControlEnabled = c.controls;
    controller->InstantiatePowerIncreaseCollectable_Levels();
    controller->InstantiatePowerDecreaseCollectable_Levels();
    EXPECT_EQ(ActiveCount(stars), c.spawns ? 1u : 0u);
    EXPECT_EQ(ActiveCount(spikes), c.spawns ? 1u : 0u);
    // Two spawns take the offset from 2 to 12; refused calls leave it at 2.
    EXPECT_EQ(controller->collectableGenerationPoint, c.spawns ? 12 : 2);
    // The timers run on after a refusal, so spawning picks up again by itself once play goes on.
    EXPECT_TRUE(controller->IsInvoking(kIncreaseLevels));
    EXPECT_TRUE(controller->IsInvoking(kDecreaseLevels));
  }
}

TEST_F(PowerUpsControllerTest, EndlessSpawnsNeedTheEndlessGamePlayPanel) {
  struct Case {
    bool registered;
    int panel;
    bool spawns;
  };
  for (const Case& c : {Case{true, 2, true}, Case{true, 5, false}, Case{true, 6, false}, Case{false, 2, false}}) {
    SCOPED_TRACE(testing::Message() << "registered " << c.registered << " panel " << c.panel);
    TearDown();
    SetUp();
    PlayEndless();
    // With no endless manager registered there is no panel to ask, which counts as not in play.
    if (!c.registered) game::GameManagerSeam::SetEndless(nullptr);
    endless.panel = c.panel;
    controller->InstantiateInitialCollectables();
    // One second takes in the first star at 0 s and the first spiky object at 0.5 s.
    StepSeconds(1.0);
    EXPECT_EQ(ActiveCount(stars), c.spawns ? 1u : 0u);
    EXPECT_EQ(ActiveCount(spikes), c.spawns ? 1u : 0u);
    EXPECT_TRUE(controller->IsInvoking(kIncreaseEndless));
    EXPECT_TRUE(controller->IsInvoking(kDecreaseEndless));
  }
}

TEST_F(PowerUpsControllerTest, WithoutAnEndlessManagerTheRatesAreOne) {
  PlayEndless();
  game::GameManagerSeam::SetEndless(nullptr);
  controller->InstantiateInitialCollectables();
  // The missing manager must not read as a rate of zero, which would switch the kind off; a rate
  // of 1 gives 20 / 1 = 20 s.
  EXPECT_EQ(controller->PowerIncreaseInterval(), 20.0f);
  EXPECT_EQ(controller->PowerDecreaseInterval(), 20.0f);
}

TEST_F(PowerUpsControllerTest, EverySpikyObjectCallOfTheLevelsLogsPdcLevels) {
  PlayLevelWithRates(5, 3, 2);
  manager->currentPanel = game::GamePlayManager_Levels::kPausePanel;
  // Refused because of the pause panel, yet it logs: the line is written whether or not an object
  // is placed.
  controller->InstantiatePowerDecreaseCollectable_Levels();
  manager->currentPanel = game::GamePlayManager_Levels::kGamePlayPanel;
  controller->InstantiatePowerDecreaseCollectable_Levels();
  controller->InstantiatePowerIncreaseCollectable_Levels();
  // One line from the refused call and one from the call that placed an object. The star call adds
  // none, nor does the endless method below.
  EXPECT_EQ(PdcLines(), 2);

  PlayEndless();
  controller->InstantiatePowerDecreaseCollectable();
  EXPECT_EQ(PdcLines(), 2);
}

TEST_F(PowerUpsControllerTest, WithoutALevelManagerNothingIsScheduled) {
  // Set by hand because PlayLevel, which would also bring in a manager, is left out here.
  game::Manager_Menu::_IsLevelModeSelected = true;
  controller->InstantiateInitialCollectables();
  // Both entry points have to cope with the missing manager, since each of them needs its rates.
  controller->InstantiateInitialPowerUpsForFirstTime();
  EXPECT_FALSE(controller->IsInvoking(kIncreaseLevels));
  EXPECT_FALSE(controller->IsInvoking(kDecreaseLevels));
}

TEST_F(PowerUpsControllerTest, WithoutAPlayerNothingIsPlacedAndTheOffsetStays) {
  PlayLevelWithRates(5, 3, 2);
  // Without a player there is no z to measure from, so the call stops before it takes a star or
  // moves the offset.
  controller->player.Reset();
  controller->InstantiatePowerIncreaseCollectable_Levels();
  EXPECT_EQ(ActiveCount(stars), 0u);
  EXPECT_EQ(controller->collectableGenerationPoint, 2);
  // The timer stays on, so spawns can resume once a player is set again.
  EXPECT_TRUE(controller->IsInvoking(kIncreaseLevels));
}

}  // namespace
