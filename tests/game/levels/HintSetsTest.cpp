/*
 * Checks the hint texts that two sets give for the draws 1 to 5, and that a random draw from
 * either set spreads evenly over them. The lookups are tested against a written table, and the
 * random draws are then counted through those same lookups.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/levels/HintSets.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::HintSets;

TEST(HintSetsTest, EachDrawNamesItsHint) {
  const std::map<int, std::pair<std::string, std::string>> table = {
      {1, {"Hint : Hit chain of enemies.", "Hint : Guard your chain from all Opponents."}},
      {2, {"Hint : Target chain of opponents.", "Hint : Guard yourself from all Enemies."}},
      {3, {"Hint : Collecting Stars help you regain health.", "Hint : You have limited health."}},
      {4,
       {"Hint : Collecting Boosters helps you to clear stage.",
        "Hint : Collecting Boosters helps you to clear stage."}},
      {5, {"Hint : Collecting Stars help you regain power.", "Hint : Collecting Stars help you regain power."}},
  };
  for (const auto& [draw, hints] : table) {
    SCOPED_TRACE(draw);
    EXPECT_EQ(HintSets::SetA(draw), hints.first);
    EXPECT_EQ(HintSets::SetB(draw), hints.second);
  }
}

TEST(HintSetsTest, DrawsOutsideTheRangeAreHeldToItsEnds) {
  // 0 gives hint 1 and 6 gives hint 5: a draw past either end is clamped, not wrapped or refused.
  EXPECT_EQ(HintSets::SetA(0), HintSets::SetA(1));
  EXPECT_EQ(HintSets::SetB(6), HintSets::SetB(5));
}

class HintDrawTest : public testing_support::EngineTest {};

// Sets A and B share hints 4 and 5, so each set is counted against its own table.
TEST_F(HintDrawTest, RandomHintsCoverAllFiveDrawsEvenly) {
  constexpr int kDraws = 5000;
  for (auto [draw, lookUp] :
       {std::pair{&HintSets::RandomFromSetA, &HintSets::SetA}, std::pair{&HintSets::RandomFromSetB, &HintSets::SetB}}) {
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) {
      const std::string hint = draw();
      for (int n = 1; n <= HintSets::kDrawCount; ++n) {
        if (hint == lookUp(n)) {
          ++counts[n];
          break;
        }
      }
    }
    for (int n = 1; n <= HintSets::kDrawCount; ++n) {
      SCOPED_TRACE(n);
      // 5000 draws over five hints average 1000 each with a spread of about 28, so a band of 150
      // either way leaves room for chance but not for a skewed draw.
      EXPECT_GT(counts[n], 850);
      EXPECT_LT(counts[n], 1150);
    }
  }
}

}  // namespace
