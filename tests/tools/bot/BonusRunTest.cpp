#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/ShippedLevels.h"
#include "tools/bot/LevelRun.h"

namespace {

using bot::BotSkill;
using bot::FlightLayout;
using bot::PlayBonus;
using bot::RunResult;
using bot::RunSettings;

const game::LevelData& ShippedTable() { return testing_support::ShippedLevels(); }

const FlightLayout& ShippedLayout() {
  static const FlightLayout layout = bot::ReadFlightLayout(ShippedTable());
  return layout;
}

RunSettings Settings(const char* skill, std::uint64_t seed, int pattern = 0, double mostSeconds = 300.0) {
  RunSettings settings;
  settings.mostSeconds = mostSeconds;
  settings.level = 8;
  settings.skill = *BotSkill::Named(skill);
  settings.seed = seed;
  settings.pattern = pattern;
  return settings;
}

void ExpectSameFlight(const RunResult& a, const RunResult& b) {
  EXPECT_EQ(a.pattern, b.pattern);
  EXPECT_EQ(a.completed, b.completed);
  EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
  EXPECT_EQ(a.diamonds, b.diamonds);
  EXPECT_EQ(a.diamondsOffered, b.diamondsOffered);
  EXPECT_DOUBLE_EQ(a.longestEmptySeconds, b.longestEmptySeconds);
}

// The flight draws its pattern from the game's stream: the seed decides it, and flying that pattern on purpose
// plays the very same flight, so a row's pattern number replays it. A stretch of the flight shows it.
TEST(BonusRunTest, AFlightIsAPureFunctionOfItsSeedAndItsDrawnPatternFliesAlikeWhenAskedFor) {
  const RunResult first = PlayBonus(ShippedTable(), Settings("medium", 5, 0, 12.0));
  EXPECT_TRUE(first.bonus);
  EXPECT_EQ(first.level, 8);
  EXPECT_EQ(first.skill, "medium");
  ASSERT_GE(first.pattern, 1);
  ASSERT_LE(first.pattern, static_cast<int>(ShippedLayout().patternNames.size()));
  EXPECT_EQ(first.patternName, ShippedLayout().patternNames[static_cast<std::size_t>(first.pattern - 1)]);

  EXPECT_GT(first.diamonds, 0);
  ExpectSameFlight(PlayBonus(ShippedTable(), Settings("medium", 5, 0, 12.0)), first);
  ExpectSameFlight(PlayBonus(ShippedTable(), Settings("medium", 5, first.pattern, 12.0)), first);
}

// A whole flight reaches the finish line about forty seconds on and offers what its scene lays out; the pilot,
// reading the diamonds among the helps, catches nearly all of them (the rings, where it catches the fewest).
TEST(BonusRunTest, AFlightReachesTheFinishLineAndTheExpertCatchesNearlyAllItsPatternsDiamonds) {
  const FlightLayout& layout = ShippedLayout();
  const auto rings = std::ranges::find(layout.patternNames, "rings");
  ASSERT_NE(rings, layout.patternNames.end());
  const int pattern = static_cast<int>(rings - layout.patternNames.begin()) + 1;
  const RunResult run = PlayBonus(ShippedTable(), Settings("expert", 2, pattern));
  EXPECT_TRUE(run.completed);
  EXPECT_GT(run.seconds, 30.0);
  EXPECT_LT(run.seconds, 50.0);
  EXPECT_EQ(run.pattern, pattern);
  EXPECT_EQ(run.patternName, "rings");
  EXPECT_EQ(run.diamondsOffered, static_cast<int>(layout.diamonds[static_cast<std::size_t>(pattern - 1)].size()));
  EXPECT_GT(run.diamondsOffered, 0);
  EXPECT_GE(run.diamonds, run.diamondsOffered * 95 / 100);
  EXPECT_LE(run.diamonds, run.diamondsOffered);
  EXPECT_LT(run.longestEmptySeconds, 10.0) << "blind to the diamonds the whole flight looks empty";
}

// The pivot is kept in a band across the field and the flight ends as it reaches the finish line: a diamond
// farther out than the ball reaches from that band, or beyond the line, can never be taken.
TEST(BonusRunTest, EveryDiamondOfEveryPatternLiesWithinTheBallsReachBeforeTheFinishLine) {
  const FlightLayout& layout = ShippedLayout();
  ASSERT_GT(layout.ballReach, 1.0f);
  ASSERT_GT(layout.pivotHalfWidth, 1.0f);
  ASSERT_GT(layout.finishLineZ, layout.pivotStartZ);
  const float touch = layout.ballReach + layout.ballRadius + layout.diamondRadius;
  for (std::size_t p = 0; p < layout.diamonds.size(); ++p) {
    for (const glm::vec2& diamond : layout.diamonds[p]) {
      SCOPED_TRACE(layout.patternNames[p] + " diamond at " + std::to_string(diamond.x) + ", " +
                   std::to_string(diamond.y));
      EXPECT_LE(std::abs(diamond.x), layout.pivotHalfWidth + touch);
      EXPECT_LT(diamond.y, layout.finishLineZ + touch);
      EXPECT_GT(diamond.y, layout.pivotStartZ);
    }
  }
}

}  // namespace
