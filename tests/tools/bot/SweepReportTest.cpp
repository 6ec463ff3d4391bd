/*
 * Pins the text that SweepReport writes and reads: CSV rows for level, endless and bonus runs,
 * Markdown tables and the replay command. The helpers build a RunResult on one shared set of
 * values, with AnEndlessRun and AFlight starting from ARun, so a value changed there changes
 * expected strings in several tests. Rows are compared as text and then parsed back; the three
 * kinds differ in their first field and in their number of fields.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/bot/SweepReport.h"

namespace {

using bot::RunResult;
using bot::SweepReport;

// Seed 7, 12 kills, 3 health lost, 9.5 and 2.25 s return in the expected rows and tables below.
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
  // One decimal is kept. 118.25 and 2.25 are exact in binary and lie halfway, and they round to
  // the even digit, giving 118.2 and 2.2. The row therefore loses precision, and seconds is not
  // compared after reading back.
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

RunResult AnEndlessRun(const char* skill, bot::RunEnd end, double seconds, std::int64_t score) {
  RunResult run = ARun(0, skill, false, seconds);
  run.endless = true;
  run.end = end;
  run.score = score;
  return run;
}

// The tool collects its child processes' rows by parsing them: an endless row must come back as an endless run
// and a level row as a level run.
TEST(SweepReportTest, AnEndlessRowIsToldApartFromALevelRowAndReadsBack) {
  // The score is above 4294967295, so it would not survive a 32-bit field on the way out or back.
  const RunResult run = AnEndlessRun("expert", bot::RunEnd::Slipped, 61.5, 9000000000LL);
  const std::string row = SweepReport::CsvRow(run);
  EXPECT_EQ(row, "endless,expert,7,slipped,61.5,12,3,9.5,2.2,9000000000");
  const std::string header = SweepReport::EndlessCsvHeader();
  EXPECT_EQ(std::count(header.begin(), header.end(), ','), std::count(row.begin(), row.end(), ','));
  RunResult back;
  ASSERT_TRUE(SweepReport::ParseCsvRow(row, back));
  EXPECT_TRUE(back.endless);
  EXPECT_EQ(back.end, bot::RunEnd::Slipped);
  EXPECT_EQ(back.score, 9000000000LL);
  EXPECT_EQ(back.skill, "expert");
  EXPECT_DOUBLE_EQ(back.seconds, 61.5);
  EXPECT_EQ(back.kills, 12);

  // back still holds the endless run, so this also shows that parsing a level row clears the flag.
  ASSERT_TRUE(SweepReport::ParseCsvRow(SweepReport::CsvRow(ARun(3, "beginner", true, 50.0)), back));
  EXPECT_FALSE(back.endless);
  EXPECT_EQ(back.level, 3);

  // The first row has the full ten fields and fails on its ending, the second lacks the score, and
  // the third is a level row with one field too many.
  for (const char* line : {"endless,expert,7,won,61.5,12,3,9.5,2.2,10", "endless,expert,7,time,61.5,12,3,9.5,2.2",
                           "3,expert,7,1,61.5,12,3,9.5,2.2,10"}) {
    EXPECT_FALSE(SweepReport::ParseCsvRow(line, back)) << line;
  }
}

TEST(SweepReportTest, EndlessMarkdownHasASeedARowAndSummarisesHowTheRunsEnded) {
  RunResult second = AnEndlessRun("expert", bot::RunEnd::TimeLimit, 300.0, 5000);
  second.seed = 8;
  const std::vector<RunResult> runs = {AnEndlessRun("still", bot::RunEnd::Health, 30.0, 900),
                                       AnEndlessRun("expert", bot::RunEnd::Slipped, 60.0, 3000), second};
  const std::string text = SweepReport::EndlessMarkdown(runs, "autoplay_bot --endless");
  // Skills become columns in the order in which they first appear in the runs: still comes first
  // here, expert in the bonus table.
  EXPECT_NE(text.find("| seed | still | expert |"), std::string::npos) << text;
  EXPECT_NE(text.find("| 7 | health 30.0 s, 12 kills, score 900, -3, 2.2 s empty | slipped 60.0 s,"),
            std::string::npos)
      << text;
  // The expert's runs took 60 and 300 s and scored 3000 and 5000; the summary shows the larger of
  // each. 0 / 1 / 1 counts the endings: none by Health, one Slipped, one TimeLimit.
  EXPECT_NE(text.find("| expert | 300.0 | 5000 | 0 / 1 / 1 | 2.2 s |"), std::string::npos) << text;
}

RunResult AFlight(int level, const char* skill, int pattern, const char* name, int diamonds, int offered) {
  RunResult run = ARun(level, skill, true, 40.5);
  run.bonus = true;
  run.pattern = pattern;
  run.patternName = name;
  run.diamonds = diamonds;
  run.diamondsOffered = offered;
  return run;
}

TEST(SweepReportTest, ABonusRowIsToldApartFromTheOthersAndReadsBack) {
  const RunResult run = AFlight(14, "expert", 3, "doubleHelix", 101, 108);
  const std::string row = SweepReport::CsvRow(run);
  // A bonus row has eleven fields: it carries the pattern and the diamonds and leaves out kills,
  // health lost and first hit.
  EXPECT_EQ(row, "bonus,14,expert,7,3,doubleHelix,1,40.5,101,108,2.2");
  const std::string header = SweepReport::BonusCsvHeader();
  EXPECT_EQ(std::count(header.begin(), header.end(), ','), std::count(row.begin(), row.end(), ','));
  RunResult back;
  ASSERT_TRUE(SweepReport::ParseCsvRow(row, back));
  EXPECT_TRUE(back.bonus);
  EXPECT_FALSE(back.endless);
  EXPECT_EQ(back.level, 14);
  EXPECT_EQ(back.skill, "expert");
  EXPECT_EQ(back.seed, 7u);
  EXPECT_EQ(back.pattern, 3);
  EXPECT_EQ(back.patternName, "doubleHelix");
  EXPECT_TRUE(back.completed);
  EXPECT_DOUBLE_EQ(back.seconds, 40.5);
  EXPECT_EQ(back.diamonds, 101);
  EXPECT_EQ(back.diamondsOffered, 108);
  EXPECT_DOUBLE_EQ(back.longestEmptySeconds, 2.2);

  ASSERT_TRUE(SweepReport::ParseCsvRow(SweepReport::CsvRow(ARun(3, "beginner", true, 50.0)), back));
  EXPECT_FALSE(back.bonus);
  ASSERT_TRUE(SweepReport::ParseCsvRow(SweepReport::CsvRow(AnEndlessRun("still", bot::RunEnd::Health, 9.0, 4)), back));
  EXPECT_FALSE(back.bonus);
  // In turn: ten fields, a level that is not a number, and twelve fields.
  for (const char* line : {"bonus,14,expert,7,3,doubleHelix,1,40.5,101,108", "bonus,x,expert,7,3,wave,1,40.5,1,2,2.2",
                           "bonus,14,expert,7,3,wave,1,40.5,101,108,2.2,9"}) {
    EXPECT_FALSE(SweepReport::ParseCsvRow(line, back)) << line;
  }
}

TEST(SweepReportTest, BonusMarkdownHasAFlightAndPatternARowAndSumsTheDiamonds) {
  RunResult missed = AFlight(4, "still", 2, "wave", 60, 72);
  missed.completed = false;
  const std::vector<RunResult> runs = {AFlight(4, "expert", 1, "lanes", 61, 62),
                                       AFlight(4, "expert", 2, "wave", 72, 72), AFlight(4, "still", 1, "lanes", 62, 62),
                                       missed};
  const std::string text = SweepReport::BonusMarkdown(runs, "autoplay_bot --bonus --levels 4 --patterns 1-2");
  EXPECT_NE(text.find("`autoplay_bot --bonus --levels 4 --patterns 1-2`"), std::string::npos) << text;
  EXPECT_NE(text.find("| before level | pattern | expert | still |\n|---|---|---|---|\n"), std::string::npos) << text;
  EXPECT_NE(text.find("| 4 | 2 wave | ok 40.5 s, 72 of 72, 2.2 s empty | x 40.5 s, 60 of 72, 2.2 s empty |"),
            std::string::npos)
      << text;
  // Diamonds are summed over a skill's flights: 61 + 72 = 133 of 62 + 72 = 134, or 99.25 %, shown
  // as 99.3. For still it is 62 + 60 = 122, or 91.0 %.
  EXPECT_NE(text.find("| expert | 2 of 2 | 133 of 134 (99.3 %) | 40.5 | 2.2 s |"), std::string::npos) << text;
  EXPECT_NE(text.find("| still | 1 of 2 | 122 of 134 (91.0 %) |"), std::string::npos) << text;
}

TEST(SweepReportTest, RowsThatAreNotRunsAreRefused) {
  RunResult run;
  // The header and the last row have the nine fields of a level row, so it is their text in number
  // fields that is refused; the third and fourth have eight and ten.
  for (const char* line :
       {"", "level,skill,seed,completed,seconds,kills,health_lost,first_hit_second,longest",
        "1,expert,1,1,10.0,3,0,-1.0", "1,expert,1,1,10.0,3,0,-1.0,2.0,9", "x,expert,1,1,1,1,1,1,1"}) {
    EXPECT_FALSE(SweepReport::ParseCsvRow(line, run)) << line;
  }
}

TEST(SweepReportTest, MarkdownHasALevelARowAndASkillAColumnWithTheCommand) {
  // The runs come grouped by skill, while the table gathers the runs of one level into a row.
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
  // An empty table path leaves out --table. A flight adds --bonus and gives its pattern by number,
  // not by name.
  EXPECT_EQ(SweepReport::ReplayCommand(ARun(5, "expert", false, 3.0), ""),
            "autoplay_bot --levels 5 --skills expert --seed 7");
  EXPECT_EQ(SweepReport::ReplayCommand(ARun(5, "expert", false, 3.0), "t.json"),
            "autoplay_bot --levels 5 --skills expert --seed 7 --table t.json");
  EXPECT_EQ(SweepReport::ReplayCommand(AFlight(18, "beginner", 4, "spiral", 1, 2), ""),
            "autoplay_bot --bonus --levels 18 --patterns 4 --skills beginner --seed 7");
}

}  // namespace
