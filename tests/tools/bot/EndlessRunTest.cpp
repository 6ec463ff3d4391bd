/*
 * Plays endless runs with the shipped settings and checks the RunResult that comes back. Each test
 * names a skill, a seed and a time limit through Settings and hands them to PlayEndless. The
 * limits decide what a test can show: 20 s is meant to run out, while 300 s leaves room for the
 * run to end by itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/endless/EndlessSettings.h"
#include "game/endless/EndlessSettingsLoader.h"
#include "tools/bot/LevelRun.h"

namespace {

using bot::BotSkill;
using bot::PlayEndless;
using bot::RunEnd;
using bot::RunResult;
using bot::RunSettings;

const game::EndlessSettings& ShippedEndless() {
  // Loaded on the first call and shared by the calls after it. If loading throws, the static stays
  // uninitialised and the next call tries again, so a later test meets the loader's error too.
  static const game::EndlessSettings settings = [] {
    auto result = game::EndlessSettingsLoader::LoadFile(game::EndlessSettingsLoader::DefaultPath());
    if (!result.settings) throw std::runtime_error(result.error);
    return *result.settings;
  }();
  return settings;
}

RunSettings Settings(const char* skill, std::uint64_t seed, double mostSeconds) {
  RunSettings settings;
  settings.skill = *BotSkill::Named(skill);
  settings.seed = seed;
  settings.mostSeconds = mostSeconds;
  return settings;
}

TEST(EndlessRunTest, ARunIsAPureFunctionOfItsSeedAndSeesTheEnemiesComeOn) {
  const RunResult first = PlayEndless(ShippedEndless(), Settings("expert", 3, 20.0));
  EXPECT_TRUE(first.endless);
  EXPECT_EQ(first.skill, "expert");
  EXPECT_EQ(first.end, RunEnd::TimeLimit);
  EXPECT_NEAR(first.seconds, 20.0, 0.05);
  EXPECT_LT(first.longestEmptySeconds, 10.0) << "blind to the endless enemies the whole run looks empty";

  const RunResult again = PlayEndless(ShippedEndless(), Settings("expert", 3, 20.0));
  EXPECT_EQ(again.end, first.end);
  EXPECT_DOUBLE_EQ(again.seconds, first.seconds);
  EXPECT_EQ(again.kills, first.kills);
  EXPECT_EQ(again.score, first.score);
  EXPECT_EQ(again.healthLost, first.healthLost);
  EXPECT_DOUBLE_EQ(again.firstHitSecond, first.firstHitSecond);
  EXPECT_DOUBLE_EQ(again.longestEmptySeconds, first.longestEmptySeconds);
}

// The revive offer is where a headless run stops: the time limit is far off.
TEST(EndlessRunTest, AnIdleRunEndsAtTheGameOverAndSaysHow) {
  const RunResult run = PlayEndless(ShippedEndless(), Settings("idle", 1, 300.0));
  EXPECT_EQ(run.end, RunEnd::Health);
  EXPECT_LT(run.seconds, 120.0);
  EXPECT_GE(run.healthLost, 4);
  EXPECT_GT(run.firstHitSecond, 0.0);
}

TEST(EndlessRunTest, SteeringOutlivesAStillFinger) {
  const RunResult still = PlayEndless(ShippedEndless(), Settings("still", 1, 300.0));
  const RunResult expert = PlayEndless(ShippedEndless(), Settings("expert", 1, 300.0));
  // A still run that reached 300 s could not be outlived, as the expert's run stops at the same
  // limit.
  EXPECT_NE(still.end, RunEnd::TimeLimit);
  EXPECT_GT(expert.seconds, still.seconds);
}

}  // namespace
