/*
 * Checks the digit sprite a bomb shows, taken from counterValues with the count as index. A count
 * without a sprite is logged and leaves the dial unchanged, while the counting and the blast carry
 * on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/pickups/TimeBombManager.h"
#include "tests/game/pickups/TimeBombFixture.h"

namespace {

using game::TimeBombManager;

class TimeBombManagerTest : public testing_support::TimeBombFixture {
 protected:
  // No sprite is set until the first digit is shown, so null gets a readable name.
  std::string Digit() const { return digit->sprite ? digit->sprite->name : "(none)"; }
};

TEST_F(TimeBombManagerTest, EachStepShowsTheDigitOfTheCount) {
  Build<TimeBombManager>();
  Place(10);
  // The first step lands on frame 1, so frame 31 is mid-second; each further 60 frames bring one
  // step, and the ninth brings zero.
  Step(31);
  for (int count = 9; count >= 1; --count) {
    EXPECT_EQ(Digit(), "digit_" + std::to_string(count));
    EXPECT_FALSE(Blasted());
    Step(60);
  }
  EXPECT_TRUE(Blasted());
  EXPECT_EQ(Digit(), "digit_0");
}

TEST_F(TimeBombManagerTest, ACountWithoutItsDigitKeepsTheDialAndSaysSo) {
  TimeBombManager& kind = Build<TimeBombManager>();
  // Leaves digit_0 to digit_4, so counts 9 down to 5 have no sprite.
  kind.counterValues.resize(5);
  Place(10);
  Step(1);
  EXPECT_EQ(Digit(), "(none)");
  EXPECT_TRUE(eng::Log::CapturedContains("no digit sprite for count 9"));
  Step(90);
  EXPECT_EQ(kind.counter, 8);

  // Now at frame 331, six steps in: 10 has become 4, the first count with a sprite.
  Step(60 * 4);
  EXPECT_EQ(Digit(), "digit_4");
}

TEST_F(TimeBombManagerTest, ANegativeCountBlastsWithoutADigit) {
  Build<TimeBombManager>();
  // A negative count is not lowered further: the message names -1, and the bomb blasts at once.
  Place(-1);
  Step(1);
  EXPECT_TRUE(Blasted());
  EXPECT_EQ(Digit(), "(none)");
  EXPECT_TRUE(eng::Log::CapturedContains("no digit sprite for count -1"));
}

}  // namespace
