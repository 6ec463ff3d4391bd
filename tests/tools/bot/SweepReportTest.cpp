#include <gtest/gtest.h>

#include <algorithm>

#include "tools/bot/SweepReport.h"

namespace {

using bot::RunResult;
using bot::SweepReport;

RunResult ARun(int level, const char* skill, bool completed, double seconds) {
  RunResult run;
  run.level = level;
  run.skill = skill;
  run.seed = 7;
  run.completed = completed;
  run.seconds = seconds;
  run.kills = 12;
  run.healthLost = 3;
  run.firstHitSecond = 9.5;
  run.longestEmptySeconds = 2.25;
  return run;
}

TEST(SweepReportTest, ACsvRowReadsBackAsTheRunItWasWrittenFrom) {
  const RunResult run = ARun(42, "medium", true, 118.25);
  const std::string row = SweepReport::CsvRow(run);
  EXPECT_EQ(row, "42,medium,7,1,118.2,12,3,9.5,2.2");
  RunResult back;
  ASSERT_TRUE(SweepReport::ParseCsvRow(row, back));
  EXPECT_EQ(back.level, 42);
  EXPECT_EQ(back.skill, "medium");
  EXPECT_EQ(back.seed, 7u);
  EXPECT_TRUE(back.completed);
  EXPECT_EQ(back.kills, 12);
  EXPECT_EQ(back.healthLost, 3);
  EXPECT_DOUBLE_EQ(back.firstHitSecond, 9.5);
  const std::string header = SweepReport::CsvHeader();
  EXPECT_EQ(std::count(header.begin(), header.end(), ','), std::count(row.begin(), row.end(), ','));
}

TEST(SweepReportTest, RowsThatAreNotRunsAreRefused) {
  RunResult run;
  for (const char* line :
       {"", "level,skill,seed,completed,seconds,kills,health_lost,first_hit_second,longest",
        "1,expert,1,1,10.0,3,0,-1.0", "1,expert,1,1,10.0,3,0,-1.0,2.0,9", "x,expert,1,1,1,1,1,1,1"}) {
    EXPECT_FALSE(SweepReport::ParseCsvRow(line, run)) << line;
  }
}

TEST(SweepReportTest, MarkdownHasALevelARowAndASkillAColumnWithTheCommand) {
  const std::vector<RunResult> runs = {ARun(1, "beginner", true, 110.0), ARun(2, "beginner", false, 40.0),
                                       ARun(1, "expert", true, 100.0), ARun(2, "expert", true, 104.0)};
  const std::string text = SweepReport::Markdown(runs, "autoplay_bot --levels 1-2");
  EXPECT_NE(text.find("`autoplay_bot --levels 1-2`"), std::string::npos);
  EXPECT_NE(text.find("| level | beginner | expert |"), std::string::npos);
  EXPECT_NE(text.find("| 2 | x 40.0 s, -3, 2.2 s empty | ok 104.0 s, -3, 2.2 s empty |"), std::string::npos) << text;
  EXPECT_NE(text.find("| beginner | 1 of 2 |"), std::string::npos);
  EXPECT_NE(text.find("| expert | 2 of 2 |"), std::string::npos);
}

TEST(SweepReportTest, TheReplayCommandNamesLevelSkillSeedAndTable) {
  EXPECT_EQ(SweepReport::ReplayCommand(ARun(5, "expert", false, 3.0), ""),
            "autoplay_bot --levels 5 --skills expert --seed 7");
  EXPECT_EQ(SweepReport::ReplayCommand(ARun(5, "expert", false, 3.0), "t.json"),
            "autoplay_bot --levels 5 --skills expert --seed 7 --table t.json");
}

}  // namespace
