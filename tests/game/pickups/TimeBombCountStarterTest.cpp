/*
 * Checks that a start volume starts the bomb its timeBombType selects, 1 for the digit bomb and 2
 * for the needle bomb, and neither for other numbers. One starter is wired to both bombs, so a
 * wrong choice shows up on the other bomb's counter.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/pickups/TimeBomb2Manager.h"
#include "game/pickups/TimeBombCountStarter.h"
#include "game/pickups/TimeBombManager.h"
#include "tests/game/pickups/TimeBombFixture.h"

namespace {

using game::TimeBomb2Manager;
using game::TimeBombManager;

class TimeBombCountStarterTest : public testing_support::TimeBombFixture {};

TEST_F(TimeBombCountStarterTest, TheStartTriggerStartsTheBombOfItsType) {
  struct Case {
    int type;
    bool digitStarts;
    bool needleStarts;
  };
  for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{0, false, false}, Case{3, false, false}}) {
    SCOPED_TRACE(c.type);
    TearDown();
    SetUp();
    // Each Build repoints the fixture's bomb, bombEntity and starter, so the needle bomb must be
    // moved and placed before the digit bomb is built; afterwards only this reference reaches it.
    TimeBomb2Manager& needleBomb = Build<TimeBomb2Manager>();
    // Out of the way, so that only the digit bomb's start volume is reached.
    bombEntity->transform().SetPosition(kBombAt + glm::vec3(10.0f, 0.0f, 0.0f));
    PlaceSilent(10);
    TimeBombManager& digitBomb = Build<TimeBombManager>();
    PlaceSilent(10);
    // The second Build already set mTBM1 and the digit type; this adds the other bomb and
    // overrides the type.
    starter->mTBM2 = &needleBomb;
    starter->timeBombType = c.type;

    TriggerReachesBomb();
    Step(1);
    EXPECT_EQ(digitBomb.isCounting, c.digitStarts);
    EXPECT_EQ(digitBomb.counter, c.digitStarts ? 9 : 10);
    EXPECT_EQ(needleBomb.isCounting, c.needleStarts);
    EXPECT_EQ(needleBomb.counter, c.needleStarts ? 9 : 10);
  }
}

TEST_F(TimeBombCountStarterTest, OnlyTheStartTriggerStartsTheCount) {
  Build<TimeBombManager>();
  PlaceSilent(10);
  // The ball sits where the trigger would, showing that contact alone does not start the count.
  ball->transform().SetPosition(bombEntity->transform().TransformPoint(kStartVolumeOffset));
  Step(5);
  EXPECT_FALSE(bomb->isCounting);
  EXPECT_EQ(bomb->counter, 10);
}

}  // namespace
