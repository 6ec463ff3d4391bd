/*
 * Checks the random pick among a fixed list of arguments: only the given values come back, each
 * about equally often, and the picks follow the engine's game random stream. The first test runs a
 * table of overloads through one counting loop, and the last reseeds the stream to compare two
 * runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/I_Help.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using game::I_Help;

class I_HelpTest : public testing_support::FoundationTest {};

struct Overload {
  std::string name;
  std::vector<float> arguments;
  // Results are turned into float so that int and float overloads fit one table. The small
  // integers used here are exact as floats, so they work as map keys.
  std::function<float()> draw;
};

std::vector<Overload> Overloads() {
  return {
      {"nine ints",
       {1, 2, 3, 4, 5, 6, 7, 8, 9},
       [] { return static_cast<float>(I_Help::SelectRandomFrom(1, 2, 3, 4, 5, 6, 7, 8, 9)); }},
      {"eight ints",
       {10, 20, 30, 40, 50, 60, 70, 80},
       [] { return static_cast<float>(I_Help::SelectRandomFrom(10, 20, 30, 40, 50, 60, 70, 80)); }},
      {"six ints",
       {-3, -2, -1, 0, 1, 2},
       [] { return static_cast<float>(I_Help::SelectRandomFrom(-3, -2, -1, 0, 1, 2)); }},
      {"two ints", {7, 9}, [] { return static_cast<float>(I_Help::SelectRandomFrom(7, 9)); }},
      {"five floats",
       {0.5f, 1.5f, 2.5f, 3.5f, 4.5f},
       [] { return I_Help::SelectRandomFrom(0.5f, 1.5f, 2.5f, 3.5f, 4.5f); }},
  };
}

TEST_F(I_HelpTest, EveryOverloadReturnsEachArgumentAboutEquallyOften) {
  constexpr int kDraws = 18000;
  for (const Overload& overload : Overloads()) {
    std::map<float, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[overload.draw()];
    ASSERT_EQ(counts.size(), overload.arguments.size()) << overload.name << ": only arguments come back, all of them";
    const double expected = static_cast<double>(kDraws) / static_cast<double>(overload.arguments.size());
    for (float argument : overload.arguments) {
      // Nine arguments give 2000 expected draws each, with 160 allowed either way. An argument
      // that never came up is inserted here with a count of 0 and fails.
      EXPECT_NEAR(counts[argument], expected, expected * 0.08) << overload.name << " argument " << argument;
    }
  }
}

TEST_F(I_HelpTest, TwoArgumentsSplitEvenly) {
  constexpr int kDraws = 20000;
  int first = 0;
  for (int i = 0; i < kDraws; ++i) first += I_Help::SelectRandomFrom(0, 1) == 0 ? 1 : 0;
  EXPECT_NEAR(first, kDraws / 2, kDraws * 0.02);
}

TEST_F(I_HelpTest, DrawsFromTheGameStreamSoARunRepeatsFromItsSeed) {
  auto sequence = [&] {
    engine->random().Seed(42);
    std::vector<int> drawn;
    for (int i = 0; i < 20; ++i) drawn.push_back(I_Help::SelectRandomFrom(1, 2, 3, 4, 5, 6));
    return drawn;
  };
  const std::vector<int> first = sequence();
  // If the picks came from the effects stream, seeding the game stream would not fix them and this
  // seed would change the second run.
  engine->effectsRandom().Seed(99);
  EXPECT_EQ(sequence(), first);
}

}  // namespace
