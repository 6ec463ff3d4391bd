/*
 * Checks that a bomb's needle turns 30 degrees per count and reaches -360 at zero, that is -360 +
 * 30 * count for counts up to ten. The tests place the bomb, then either step the engine or set
 * counter one above the wanted value and call CountDown, which lowers the count before it moves
 * the needle.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/pickups/TimeBomb2Manager.h"
#include "tests/game/pickups/TimeBombFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using game::TimeBomb2Manager;
using testing_support::SameRotation;

class TimeBomb2ManagerTest : public testing_support::TimeBombFixture {
 protected:
  ::testing::AssertionResult NeedleAt(float degrees) const {
    // Compares rotations, not angles, so 0 and -360 would pass alike; NeedleAngle is checked
    // separately for that reason.
    return SameRotation(needle->transform().localRotation(), eng::Transform::FromEuler({0.0f, 0.0f, degrees}), 1e-5f);
  }
};

TEST_F(TimeBomb2ManagerTest, PlacementSetsTheNeedleBeforeTheFirstStep) {
  Build<TimeBomb2Manager>();
  // An angle no count produces, so the -60 below must come from the placement. The first step then
  // goes from 5 to 4: -360 + 120 = -240.
  needle->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  Place(5);
  EXPECT_TRUE(NeedleAt(-60.0f));
  Step(1);
  EXPECT_TRUE(NeedleAt(-240.0f));
}

TEST_F(TimeBomb2ManagerTest, NeedleAngleFollowsTheCountFromTenToZero) {
  struct Case {
    int count;
    int angle;
  };
  TimeBomb2Manager& kind = Build<TimeBomb2Manager>();
  // Stops the timed count, leaving the direct calls as the only steps.
  PlaceSilent(20);
  // Zero last: that step blasts.
  for (const Case& c : {Case{10, -60}, Case{9, -90}, Case{8, -120}, Case{5, -210}, Case{1, -330}, Case{0, -360}}) {
    SCOPED_TRACE(c.count);
    kind.counter = c.count + 1;
    kind.CountDown();
    EXPECT_EQ(kind.counter, c.count);
    EXPECT_EQ(kind.NeedleAngle(), c.angle);
    EXPECT_TRUE(NeedleAt(static_cast<float>(c.angle)));
  }
  EXPECT_TRUE(Blasted());
}

TEST_F(TimeBomb2ManagerTest, CountsAboveTenLeaveTheNeedleWhereItIs) {
  TimeBomb2Manager& kind = Build<TimeBomb2Manager>();
  PlaceSilent(20);
  kind.counter = 9;
  kind.CountDown();
  ASSERT_TRUE(NeedleAt(-120.0f));

  // Count 12 would give 0 degrees by the formula; the needle must keep the -120 of count 8
  // instead.
  kind.counter = 13;
  kind.CountDown();
  EXPECT_EQ(kind.counter, 12);
  EXPECT_EQ(kind.NeedleAngle(), -120);
  EXPECT_TRUE(NeedleAt(-120.0f));
}

}  // namespace
