#include <gtest/gtest.h>

#include "game/boss/HealthBarManager_bosslevel.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataLoader.h"
#include "game/play/FlailControl.h"
#include "tests/support/ShippedLevels.h"
#include "tools/bot/LevelRun.h"

namespace {

using bot::BotSkill;
using bot::PlayLevel;
using bot::RunResult;
using bot::RunSettings;

const game::LevelData& ShippedTable() { return testing_support::ShippedLevels(); }

// The shipped table with `level` cut down to four short stages, so a run takes seconds of play.
game::LevelData WithShortLevel(int level, float stageLength) {
  game::LevelData table = ShippedTable();
  game::LevelProperties& record = table.levelNumber.at(static_cast<std::size_t>(level - 1));
  record.levelRiseUpSpeed = 2.0f;
  for (std::size_t wave = 0; wave < record.numberOfWaves.size(); ++wave) {
    record.numberOfWaves[wave].totalWaveLength = static_cast<std::int32_t>(stageLength * static_cast<float>(wave + 1));
  }
  return table;
}

RunSettings Settings(int level, const char* skill, double mostSeconds = 120.0) {
  RunSettings settings;
  settings.level = level;
  settings.skill = *BotSkill::Named(skill);
  settings.seed = 3;
  settings.mostSeconds = mostSeconds;
  return settings;
}

TEST(LevelRunTest, TheExpertFinishesAShortLevelAndTheRunIsAPureFunctionOfItsSettings) {
  const game::LevelData table = WithShortLevel(2, 12.0f);
  const RunResult first = PlayLevel(table, Settings(2, "expert"));
  EXPECT_TRUE(first.completed);
  EXPECT_EQ(first.level, 2);
  EXPECT_EQ(first.skill, "expert");
  EXPECT_GT(first.seconds, 20.0) << "four stages of 12 units at 2 units a second";
  EXPECT_LT(first.seconds, 40.0);

  const RunResult again = PlayLevel(table, Settings(2, "expert"));
  EXPECT_EQ(again.completed, first.completed);
  EXPECT_DOUBLE_EQ(again.seconds, first.seconds);
  EXPECT_EQ(again.kills, first.kills);
  EXPECT_EQ(again.healthLost, first.healthLost);
  EXPECT_DOUBLE_EQ(again.firstHitSecond, first.firstHitSecond);
  EXPECT_DOUBLE_EQ(again.longestEmptySeconds, first.longestEmptySeconds);
}

TEST(LevelRunTest, ALevelThatIsNotFinishedInTimeIsReportedNotCompleted) {
  const game::LevelData table = WithShortLevel(2, 5000.0f);
  const RunResult run = PlayLevel(table, Settings(2, "expert", 15.0));
  EXPECT_FALSE(run.completed);
  EXPECT_NEAR(run.seconds, 15.0, 0.05);
}

// An enemy of random kind borrows a weapon of the kind it draws, and the scene builds one more when all of that
// kind are lent: entities come into the scene in play, and the bot sees them as a player does. Blind to them it
// would take the whole level for an empty screen.
TEST(LevelRunTest, EnemiesWhoseWeaponsAreBuiltInPlayAreSeenOnTheScreen) {
  game::LevelData table = WithShortLevel(2, 12.0f);
  for (game::Waves& wave : table.levelNumber[1].numberOfWaves) {
    for (game::NPC& npc : wave.numberOfEnemies) npc.npcType = game::NPCType::random;
  }
  const RunResult run = PlayLevel(table, Settings(2, "expert"));
  EXPECT_TRUE(run.completed);
  EXPECT_GT(run.kills, 0);
  EXPECT_LE(run.longestEmptySeconds, 3.0);
}

// A wave of the pool's 28 enemies all aiming at the player and a column of bombs three rows wide down the
// middle: nobody who does nothing gets through it, and the defeat ends the run early with the health it cost.
TEST(LevelRunTest, ALevelThatDefeatsThePlayerIsReportedNotCompletedWithTheHealthLost) {
  game::LevelData table = WithShortLevel(2, 60.0f);
  game::Waves& wave = table.levelNumber[1].numberOfWaves[0];
  game::NPC hunter = wave.numberOfEnemies.front();
  hunter.movementType = game::MovementType::randomTowardsPlayer;
  hunter.movementSpeed = 3.0f;
  wave.numberOfEnemies.assign(28, hunter);
  wave.numberOfBombPickUps.clear();
  for (int i = 0; i < 6; ++i) {
    game::BombPickUp bomb;
    bomb.spawnPosition = {0.0f, 0.0f, 8.0f + 4.0f * static_cast<float>(i)};
    bomb.boosterWidth = 3;
    wave.numberOfBombPickUps.push_back(bomb);
  }
  const RunResult run = PlayLevel(table, Settings(2, "idle", 200.0));
  EXPECT_FALSE(run.completed);
  EXPECT_LT(run.seconds, 119.0) << "four stages of 60 units take 120 s; the run ended in defeat before";
  EXPECT_GE(run.healthLost, game::FlailControl::kMaxLives);
  EXPECT_GE(run.firstHitSecond, 0.0);
  EXPECT_LE(run.firstHitSecond, run.seconds);
}

// A boss level is fought in the boss scene the game opens for it, and is won when the boss dies: a golem that
// falls to two registered strikes is down within seconds, the strikes counted as the run's kills.
TEST(LevelRunTest, ABossLevelIsWonInTheBossFightWhenTheBossDies) {
  game::LevelData table = ShippedTable();
  constexpr int kBossLevel = 11;
  ASSERT_TRUE(table.IsBossLevel(kBossLevel));
  game::BossProperties& boss = table.levelNumber[kBossLevel - 1].bossProperties;
  boss.bossType = 1;
  boss.damagePoints = 50;
  const RunResult run = PlayLevel(table, Settings(kBossLevel, "expert", 60.0));
  EXPECT_TRUE(run.completed);
  EXPECT_EQ(run.kills, 2) << "two strikes of 50 take the boss's 100";
  EXPECT_LT(run.seconds, 30.0);
  EXPECT_EQ(run.longestEmptySeconds, 0.0) << "the boss is in sight the whole fight";
}

// A strike registers at one sweep in five however the player steers, so a finger held still strikes as fast as
// any; the fights of the shipped table last long enough for the arms and flails to wear it down. The first fight
// with each kind of boss: the golem, the hornet and the kraken.
TEST(LevelRunTest, AStillFingerFallsToTheFirstBossOfEveryKind) {
  for (const int level : {11, 16, 22}) {
    ASSERT_TRUE(ShippedTable().IsBossLevel(level));
    const RunResult run = PlayLevel(ShippedTable(), Settings(level, "still", 200.0));
    EXPECT_FALSE(run.completed) << "level " << level;
    EXPECT_GE(run.healthLost, game::HealthBarManager_bosslevel::kBossLevelFullPoints)
        << "level " << level << ": defeated, not out of time";
  }
}

// A beginner sees the boss late; playing its headings forward from where it saw the arms, not from where they
// have turned to since, it steers its ball into the maces faster than a finger held still meets them. Against a
// fast golem and the fastest kraken it must last longer than the still finger, or win.
TEST(LevelRunTest, ABeginnerOutlastsAStillFingerAgainstFastBosses) {
  struct Case {
    int level;
    int bossType;
    float spinSpeedFactor;
    int damagePoints;
  };
  for (const Case& c : {Case{60, 1, 1.6f, 4}, Case{40, 3, 2.6f, 6}}) {
    game::LevelData table = ShippedTable();
    ASSERT_TRUE(table.IsBossLevel(c.level));
    game::BossProperties& boss = table.levelNumber[static_cast<std::size_t>(c.level - 1)].bossProperties;
    boss.bossType = c.bossType;
    boss.spinSpeedFactor = c.spinSpeedFactor;
    boss.randomType = false;
    boss.damagePoints = c.damagePoints;
    const RunResult still = PlayLevel(table, Settings(c.level, "still", 200.0));
    const RunResult beginner = PlayLevel(table, Settings(c.level, "beginner", 200.0));
    ASSERT_FALSE(still.completed) << "level " << c.level;
    EXPECT_TRUE(beginner.completed || beginner.seconds > still.seconds)
        << "level " << c.level << ": the beginner fell at " << beginner.seconds << " s, the still finger at "
        << still.seconds << " s";
  }
}

}  // namespace
