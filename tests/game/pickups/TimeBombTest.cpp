/*
 * Checks what time bombs do whatever their dial, using the digit kind: counting, blasting in and
 * out of range, pausing, orbiting and starting by trigger. Build makes an inactive bomb, Place
 * activates it and starts its count, and PlaceSilent leaves it waiting for the start trigger.
 * Frames run at 60 a second, so a placed bomb steps on frames 1, 61, 121 and so on. Tests with
 * several cases call TearDown and SetUp themselves to give each case a fresh scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/menu/Manager_Menu.h"
#include "game/pickups/TimeBomb.h"
#include "game/pickups/TimeBombManager.h"
#include "tests/game/pickups/TimeBombFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using game::TimeBomb;
using game::TimeBombManager;
using testing_support::SameRotation;
using testing_support::VecNear;

class TimeBombTest : public testing_support::TimeBombFixture {};

const std::string kRangeHint = "Hint : Stay Away from Time Bombs Range!";

// Counts whole-line matches, so expecting 1 also catches a blast that runs twice.
int Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Every case below steps from a placement made between frames: the first step runs at
// the next frame, the later ones a second apart. Checks sit mid-second, clear of the
// frame a step lands on.

TEST_F(TimeBombTest, BlastOutsideTheRangeOnlyVanishesWithItsEffect) {
  Build<TimeBombManager>();
  Place(2);
  Step(1);
  EXPECT_EQ(bomb->counter, 1);
  EXPECT_FALSE(Blasted());

  // Reaches frame 91, half a second after the blast on frame 61.
  Step(90);
  EXPECT_TRUE(Blasted());
  EXPECT_EQ(bomb->counter, 0);
  EXPECT_EQ(Count(ConsoleLines(), "Time Blast"), 1);
  ASSERT_EQ(Bursts("bombPickParticle").size(), 1u);
  EXPECT_TRUE(VecNear(Bursts("bombPickParticle")[0]->transform().position(), kBombAt));
  EXPECT_TRUE(SameRotation(Bursts("bombPickParticle")[0]->transform().rotation(), glm::quat(1, 0, 0, 0)));
  EXPECT_EQ(player->lives, 4);
  EXPECT_TRUE(Hint().empty());
  ExpectShake(0.5f, 0.0f);
  EXPECT_TRUE(endless.hints.empty());
  EXPECT_EQ(endless.bombPicks, 0);
}

TEST_F(TimeBombTest, BlastInsideTheRangeCostsABombPickInTheRunningMode) {
  struct Case {
    const char* name;
    bool levelMode;
    int livesAfter;
    std::string levelHint;
    int endlessPicks;
    std::vector<std::string> endlessHints;
  };
  for (const Case& c : {Case{"level", true, 3, kRangeHint, 0, {}}, Case{"endless", false, 4, "", 1, {kRangeHint}}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Only the menu flag differs between the cases; Build leaves currentMode at level mode in
    // both. The flag therefore decides who takes the hit: the player loses a life, or the endless
    // manager gets the bomb pick.
    game::Manager_Menu::_IsLevelModeSelected = c.levelMode;
    Build<TimeBombManager>();
    BallIntoRange();
    Place(2);
    // The blast is due on frame 61, so 70 is a cap that ends the loop if it never comes.
    StepUntilBlasted(70);

    EXPECT_TRUE(Blasted());
    EXPECT_EQ(Bursts("bombPickParticle").size(), 1u);
    ExpectShake(0.1f, 0.3f);
    EXPECT_EQ(player->lives, c.livesAfter);
    EXPECT_EQ(Hint(), c.levelHint);
    EXPECT_EQ(endless.bombPicks, c.endlessPicks);
    EXPECT_EQ(endless.hints, c.endlessHints);
  }
}

TEST_F(TimeBombTest, LeavingTheRangeBeforeTheBlastSparesThePlayer) {
  Build<TimeBombManager>();
  BallIntoRange();
  Place(2);
  Step(30);
  EXPECT_TRUE(bomb->playerInRange);
  // Leaves on frame 30, well before the blast on frame 61, so the exit is reported in time to
  // clear playerInRange.
  BallAway();
  Step(60);

  EXPECT_TRUE(Blasted());
  EXPECT_FALSE(bomb->playerInRange);
  EXPECT_EQ(player->lives, 4);
  EXPECT_TRUE(Hint().empty());
}

// A volume that is switched off drops its overlaps without an exit; the bomb that blasted
// on the player must not blast on them again from afar once it is placed anew.
TEST_F(TimeBombTest, ABombBackFromItsPoolForgetsThePlayerItLastHadInRange) {
  game::Manager_Menu::_IsLevelModeSelected = false;
  Build<TimeBombManager>();
  BallIntoRange();
  Place(2);
  Step(70);
  ASSERT_TRUE(Blasted());
  ASSERT_EQ(endless.bombPicks, 1);

  // Moved while the bomb is inactive, so no exit can be reported. The flag must already be false
  // right after Place, before any physics pass.
  BallAway();
  Place(2);
  EXPECT_FALSE(bomb->playerInRange);
  Step(70);
  EXPECT_TRUE(Blasted());
  EXPECT_EQ(endless.bombPicks, 1);
}

TEST_F(TimeBombTest, ACountOfZeroOrOneBlastsAtTheFirstStep) {
  for (int start : {0, 1}) {
    SCOPED_TRACE(start);
    TearDown();
    SetUp();
    Build<TimeBombManager>();
    Place(start);
    // Placement only schedules the first step; even a count of 0 survives until the next frame.
    EXPECT_FALSE(Blasted());
    Step(1);
    EXPECT_TRUE(Blasted());
    // A start of 1 drops to 0, while a start of 0 stays there instead of going to -1.
    EXPECT_EQ(bomb->counter, 0);
    EXPECT_EQ(Count(ConsoleLines(), "Time Blast"), 1);
  }
}

TEST_F(TimeBombTest, CountStepsOnceASecondWithABeepAndBlastsAtZero) {
  Build<TimeBombManager>();
  Place(3);
  Step(1);
  EXPECT_EQ(bomb->counter, 2);
  ASSERT_EQ(Beeps(), 1);
  EXPECT_FLOAT_EQ(Plays()[0].volume, kSoundVolume);

  Step(30);
  EXPECT_EQ(bomb->counter, 2);
  // Frame 91, with steps on frames 1 and 61 behind it: 3 to 2 to 1.
  Step(60);
  EXPECT_EQ(bomb->counter, 1);
  EXPECT_EQ(Beeps(), 2);
  // Start count N blasts N − 1 seconds after the first step.
  Step(19);
  EXPECT_FALSE(Blasted());
  // Frame 130 is past the third step on 121, and that blasting step beeps too.
  Step(20);
  EXPECT_TRUE(Blasted());
  EXPECT_EQ(Beeps(), 3);
}

TEST_F(TimeBombTest, CountsSilentlyAtSoundVolumeZero) {
  game::Prefs::Set(game::PrefKeys::kSoundVolume, 0.0f);
  Build<TimeBombManager>();
  Place(5);
  // Two steps, on frames 1 and 61, take 5 to 3 as usual; volume zero silences only the beep.
  Step(70);
  EXPECT_EQ(bomb->counter, 3);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(TimeBombTest, PauseHoldsTheCountAndTheOrbitUntilResumed) {
  struct Case {
    const char* name;
    int mode;
    bool levelPause;  // else the endless game pauses
  };
  for (const Case& c : {Case{"level", TimeBomb::kLevelMode, true}, Case{"endless", TimeBomb::kEndlessMode, false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build<TimeBombManager>();
    bomb->currentMode = c.mode;
    bomb->isRotating = true;
    Place(5);
    Step(1);
    ASSERT_EQ(bomb->counter, 4);

    // A reference, so pausing and resuming below act on the flag of the mode under test.
    bool& paused = c.levelPause ? manager->isPaused : endless.paused;
    paused = true;
    const glm::vec3 heldAt = bombEntity->transform().position();
    // Long enough for three steps, none of which may happen.
    Step(180);
    EXPECT_EQ(bomb->counter, 4);
    EXPECT_FALSE(Blasted());
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(VecNear(bombEntity->transform().position(), heldAt, 0.0f));

    paused = false;
    // Just over one period brings exactly one step: those missed during the pause are not made up.
    Step(61);
    EXPECT_EQ(bomb->counter, 3);
    EXPECT_FALSE(VecNear(bombEntity->transform().position(), heldAt));
  }
}

TEST_F(TimeBombTest, TheOtherModesPauseDoesNotHoldTheBomb) {
  Build<TimeBombManager>();
  // currentMode selects whose pause is obeyed, so the level manager's flag has no effect on this
  // bomb.
  bomb->currentMode = TimeBomb::kEndlessMode;
  manager->isPaused = true;
  Place(5);
  Step(70);
  EXPECT_EQ(bomb->counter, 3);
}

TEST_F(TimeBombTest, AnUnknownModeHoldsTheBomb) {
  Build<TimeBombManager>();
  // Mode 0 is neither level nor endless and acts like a lasting pause: 200 frames would otherwise
  // blast a count of 3 on frame 121.
  bomb->currentMode = 0;
  bomb->isRotating = true;
  Place(3);
  Step(200);
  EXPECT_EQ(bomb->counter, 3);
  EXPECT_FALSE(Blasted());
  EXPECT_TRUE(VecNear(bombEntity->transform().position(), kBombAt, 0.0f));
}

// Moving forward at one unit a second while turning draws a circle of radius
// 1 / turn rate (in radians), so after half a turn the bomb sits a diameter to the side:
// to the right (+x) while it turns toward +x, to the left once the rate goes negative.
TEST_F(TimeBombTest, OrbitTurnsByItsClassAndTheInnerPartKeepsItsFacing) {
  struct Case {
    int orbitClass;
    float degreesPerSecond;
  };
  for (const Case& c : {Case{1, 50.0f}, Case{2, 30.0f}, Case{4, -10.0f}}) {
    SCOPED_TRACE(c.orbitClass);
    TearDown();
    SetUp();
    Build<TimeBombManager>();
    bomb->isRotating = true;
    bomb->orbitCircumfrence = c.orbitClass;
    // The count must not run here: a bomb placed with 10 would blast on frame 541, before the
    // slowest class finishes its half turn of 1080 frames.
    PlaceSilent(10);
    EXPECT_FLOAT_EQ(TimeBomb::TurnRate(c.orbitClass), c.degreesPerSecond);

    // At 50 degrees a second, half a turn takes 3.6 seconds, or 216 frames.
    const int halfTurnFrames = static_cast<int>(std::lround(180.0f / std::abs(c.degreesPerSecond) * 60.0f));
    Step(halfTurnFrames);
    // Keeps the sign of the rate: 50 degrees a second gives about 2.29 to the right, -10 about
    // 11.46 to the left. The tolerance below allows for moving in frame-sized steps.
    const float diameter = 2.0f / glm::radians(c.degreesPerSecond);
    EXPECT_TRUE(VecNear(bombEntity->transform().position(), kBombAt + glm::vec3(diameter, 0.0f, 0.0f), 0.03f));
    // Half a turn either way ends at the same facing, so one expectation serves both signs.
    EXPECT_TRUE(
        SameRotation(bombEntity->transform().rotation(), eng::Transform::FromEuler({0.0f, 180.0f, 0.0f}), 1e-5f));
    // This is the world rotation: the inner part undoes the turn of its parent.
    EXPECT_TRUE(SameRotation(inner->transform().rotation(), glm::quat(1, 0, 0, 0), 1e-5f));
  }
}

TEST_F(TimeBombTest, ABombThatDoesNotRotateStaysPut) {
  Build<TimeBombManager>();
  PlaceSilent(10);
  Step(60);
  EXPECT_TRUE(VecNear(bombEntity->transform().position(), kBombAt, 0.0f));
}

TEST_F(TimeBombTest, ASecondStartTriggerDoesNothing) {
  Build<TimeBombManager>();
  PlaceSilent(10);
  Step(90);
  EXPECT_EQ(bomb->counter, 10);
  EXPECT_FALSE(bomb->isCounting);
  EXPECT_EQ(Beeps(), 0);

  TriggerReachesBomb();
  Step(1);
  EXPECT_TRUE(bomb->isCounting);
  EXPECT_EQ(bomb->counter, 9);

  TriggerLeaves();
  Step(10);
  // A second start would step at once and make the count 8 here. The next step instead keeps to
  // the rhythm of the first trigger, 60 frames after it.
  TriggerReachesBomb();
  Step(10);
  EXPECT_EQ(bomb->counter, 9);
  Step(50);
  EXPECT_EQ(bomb->counter, 8);
  Step(60);
  EXPECT_EQ(bomb->counter, 7);
}

TEST_F(TimeBombTest, ALevelBombMetByTheStartTriggerAfterPlacementStepsTwiceASecond) {
  Build<TimeBombManager>();
  Place(10);
  Step(30);
  EXPECT_EQ(bomb->counter, 9);

  // Counting since placement does not set isCounting, so the trigger is accepted and a second
  // chain runs beside the first.
  TriggerReachesBomb();
  Step(1);
  EXPECT_EQ(bomb->counter, 8);
  // The placement chain steps at about 1, 61 and 121 frames; the trigger's at 31 and 91.
  Step(109);
  EXPECT_EQ(bomb->counter, 5);
}

TEST_F(TimeBombTest, DeactivationDropsEveryPendingStep) {
  Build<TimeBombManager>();
  Place(10);
  Step(30);
  TriggerReachesBomb();
  Step(1);
  ASSERT_EQ(bomb->counter, 8);

  // Both chains have a step pending here; left alive, they would take six more in 180 frames.
  bombEntity->SetActive(false);
  Step(180);
  EXPECT_EQ(bomb->counter, 8);

  // The trigger must be gone before the bomb returns, or it would start a second chain again.
  TriggerLeaves();
  Place(10);
  EXPECT_FALSE(bomb->isCounting);
  // Covers the steps on frames 1 and 61 only, so 10 becomes 8; a chain surviving from before would
  // take the count lower.
  Step(101);
  EXPECT_EQ(bomb->counter, 8);
}

}  // namespace
