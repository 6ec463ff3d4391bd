/*
 * Exercises the random generator: the bounds of integer and real ranges, repeatable sequences from
 * a seed, and an even spread. Integer ranges exclude their maximum, while real ranges may return
 * either bound. The statistical checks use fixed seeds, so they give the same result on each run.
 * A last test on a whole engine checks that draws for effects leave the game's own sequence alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "tests/support/EngineFixture.h"

namespace {

// Pearson's statistic of observed bucket counts against an even spread.
double ChiSquare(const std::vector<int>& counts, int draws) {
  // 100000 draws in 10 buckets give 10000 expected for each, and a bucket that is off by 100 then
  // adds 100 * 100 / 10000 = 1 to the sum. `counts` must not be empty.
  const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
  double sum = 0.0;
  for (int count : counts) sum += (count - expected) * (count - expected) / expected;
  return sum;
}

TEST(RandomTest, IntegerRangeIsHalfOpenAndReachesBothEndsOfIt) {
  struct Case {
    int min;
    int max;
  };
  // The first range holds a single value, so its minimum and top are the same. The last two touch
  // the limits of int, where careless arithmetic would overflow.
  const std::vector<Case> cases = {
      {0, 1}, {0, 2}, {-3, 3}, {10, 17}, {-1000, -990}, {INT_MIN, INT_MIN + 4}, {INT_MAX - 4, INT_MAX}};
  eng::Random random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    bool sawMin = false;
    bool sawTop = false;
    // No range here has more than ten values, so 2000 draws practically can't miss one of its
    // ends.
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      sawMin = sawMin || v == c.min;
      sawTop = sawTop || v == c.max - 1;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawTop);
  }
  // The widest range there is.
  for (int i = 0; i < 1000; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, EmptyOrReversedIntegerRangeYieldsItsMinimum) {
  eng::Random random(3);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-1, -7), -1);
  }
}

TEST(RandomTest, RealRangeStaysWithinItsClosedBoundsInEitherOrder) {
  struct Case {
    float a;
    float b;
  };
  // Includes a range of zero width, a reversed one, and one near a million, where neighbouring
  // floats are 1/16 apart and rounding could carry a result past a bound.
  const std::vector<Case> cases = {{0.0f, 1.0f},    {-3.0f, 3.0f},        {2.5f, 2.5f},
                                   {10.0f, -10.0f}, {1e6f, 1e6f + 64.0f}, {-1e-3f, 1e-3f}};
  eng::Random random(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    const float lo = std::min(c.a, c.b);
    const float hi = std::max(c.a, c.b);
    // Starts at the opposite bound, so the draws can only move it towards its own end.
    float seenLo = hi;
    float seenHi = lo;
    for (int i = 0; i < 5000; ++i) {
      const float v = random.Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    // Spread across the whole range, not bunched at one end.
    EXPECT_LE(seenLo - lo, (hi - lo) * 0.01f);
    EXPECT_LE(hi - seenHi, (hi - lo) * 0.01f);
  }
  for (int i = 0; i < 5000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndAnotherSeedDoesNot) {
  eng::Random a(42);
  eng::Random b(42);
  eng::Random other(43);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const std::uint64_t va = a.NextU64();
    EXPECT_EQ(va, b.NextU64());
    // Two streams may agree now and then by chance, so the check below asks for more than 95
    // differences, not 100.
    differences += va != other.NextU64() ? 1 : 0;
  }
  EXPECT_GT(differences, 95);

  // Seeding again restarts the sequence, whatever was drawn before.
  a.Seed(7);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(a.Range(0, 1000));
  a.Seed(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.Range(0, 1000), first[static_cast<std::size_t>(i)]);
}

TEST(RandomTest, DrawsSpreadEvenlyOverTheRange) {
  // 9 degrees of freedom: 40 is far beyond any plausible fluke (p < 1e-5).
  constexpr int kDraws = 100000;
  constexpr double kLooseBound = 40.0;
  eng::Random random(2024);
  std::vector<int> ints(10, 0);
  std::vector<int> reals(10, 0);
  for (int i = 0; i < kDraws; ++i) {
    // Adding 5 maps the values -5 to 4 onto buckets 0 to 9.
    ++ints[static_cast<std::size_t>(random.Range(-5, 5) + 5)];
    // A real range may return its upper bound, and 10.0 would land in a bucket that does not
    // exist, so it is folded into the last one.
    const int bucket = std::min(9, static_cast<int>(random.Range(0.0f, 10.0f)));
    ++reals[static_cast<std::size_t>(bucket)];
  }
  EXPECT_LT(ChiSquare(ints, kDraws), kLooseBound);
  EXPECT_LT(ChiSquare(reals, kDraws), kLooseBound);
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F under the same suite name.
class EngineRandomTest : public testing_support::EngineTest {};

// Effects draw from their own stream, so a particle never changes a game's outcome.
TEST_F(EngineRandomTest, EffectsStreamLeavesTheGameStreamUntouched) {
  eng::Random reference(1);  // the fixture's engine is seeded with 1
  std::vector<int> gameDraws;
  std::vector<int> expected;
  for (int i = 0; i < 20; ++i) {
    // The number of effect draws grows from 0 to 19 between game draws, so a shared stream would
    // soon drift away from the reference.
    for (int j = 0; j < i; ++j) engine->effectsRandom().Range(0.0f, 1.0f);
    gameDraws.push_back(engine->random().Range(0, 1 << 20));
    expected.push_back(reference.Range(0, 1 << 20));
  }
  EXPECT_EQ(gameDraws, expected);
}

}  // namespace
