/*
 * Applies eng::Envelope to a buffer of ones, so that each sample afterwards shows the envelope's
 * own level. The tests follow that level through attack, decay, sustain and release, then try
 * sounds too short for their envelope and positions outside the sound.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Envelope.h"

namespace {

constexpr int kRate = 1000;  // a round rate keeps the sample arithmetic readable

std::vector<float> Levels(const eng::Envelope& envelope, int count) {
  std::vector<float> levels(count, 1.0f);
  envelope.ApplyTo(levels, kRate);
  return levels;
}

TEST(EnvelopeTest, AttackRisesDecayFallsToSustainAndReleaseEndsSilent) {
  // At 1000 samples per second the attack covers samples 0 to 99, the decay 100 to 199 and the
  // release the last 200, from 800 on; the sustain level of 0.5 fills the rest.
  const eng::Envelope envelope{0.1f, 0.1f, 0.5f, 0.2f};
  const std::vector<float> levels = Levels(envelope, 1000);
  EXPECT_FLOAT_EQ(levels[0], 0.0f);
  for (int i = 1; i < 100; ++i) ASSERT_GT(levels[i], levels[i - 1]) << i;
  EXPECT_FLOAT_EQ(levels[100], 1.0f);
  for (int i = 101; i < 200; ++i) ASSERT_LT(levels[i], levels[i - 1]) << i;
  for (int i = 200; i < 800; ++i) ASSERT_FLOAT_EQ(levels[i], 0.5f) << i;
  for (int i = 801; i < 1000; ++i) ASSERT_LT(levels[i], levels[i - 1]) << i;
  EXPECT_FLOAT_EQ(levels.back(), 0.0f);
}

TEST(EnvelopeTest, ShortSoundReleasesFromWhereTheAttackGotTo) {
  // The release takes the last 50 samples, so the attack only reaches half way.
  const std::vector<float> levels = Levels({0.1f, 0.0f, 1.0f, 0.05f}, 100);
  // The full attack would take 100 samples, so sample 49 has reached 49 / 100 = 0.49, and the
  // release must fall from there rather than jump to the sustain level of 1.
  EXPECT_NEAR(levels[49], 0.49f, 1e-5f);
  EXPECT_NEAR(levels[50], 0.49f, 0.02f);
  for (int i = 51; i < 100; ++i) ASSERT_LT(levels[i], levels[i - 1]) << i;
  EXPECT_FLOAT_EQ(levels.back(), 0.0f);
}

TEST(EnvelopeTest, EdgeCasesStayInRange) {
  struct Case {
    const char* what;
    eng::Envelope envelope;
    int count;
    float first, last;
  };
  // A release longer than the sound is fitted to its 10 samples, starting at 0.9 and ending at 0.
  // With one sample the first is also the last, so it is silent.
  const Case cases[] = {
      {"no attack starts at full level", {0.0f, 0.0f, 1.0f, 0.0f}, 10, 1.0f, 1.0f},
      {"sustain above 1 is held at 1", {0.0f, 0.0f, 2.0f, 0.0f}, 10, 1.0f, 1.0f},
      {"release longer than the sound", {0.0f, 0.0f, 1.0f, 5.0f}, 10, 0.9f, 0.0f},
      {"one sample with a release", {0.0f, 0.0f, 1.0f, 0.1f}, 1, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const std::vector<float> levels = Levels(c.envelope, c.count);
    EXPECT_FLOAT_EQ(levels.front(), c.first) << c.what;
    EXPECT_FLOAT_EQ(levels.back(), c.last) << c.what;
    for (float level : levels) EXPECT_TRUE(level >= 0.0f && level <= 1.0f) << c.what;
  }
  // Valid positions for 10 samples are 0 to 9; just before and just after them the level is 0.
  EXPECT_FLOAT_EQ(eng::Envelope{}.LevelAt(-1, 10, kRate), 0.0f);
  EXPECT_FLOAT_EQ(eng::Envelope{}.LevelAt(10, 10, kRate), 0.0f);
}

}  // namespace
