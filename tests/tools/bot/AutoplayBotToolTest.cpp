// The autoplay_bot program: its arguments, its files and its exit status.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/ToolRun.h"

namespace {

using testing_support::RunTool;
using testing_support::TempDir;

// An idle pilot stopped after 5 seconds does not complete level 2, and --expect-complete turns
// that into exit status 1. The output files must be written all the same.
TEST(AutoplayBotToolTest, ARunThatIsNotCompletedFailsExpectCompleteWithItsReplayCommand) {
  TempDir dir;
  const std::string csv = dir.File("sweep.csv");
  const auto outcome = RunTool(std::string(FR_AUTOPLAY_BOT) +
                               " --levels 2 --skills idle --seed 4 --most-seconds 5 --expect-complete --csv '" + csv +
                               "' --markdown '" + dir.File("sweep.md") + "'");
  EXPECT_EQ(outcome.status, 1) << outcome.out;
  // The first line repeats the options that shape the run and leaves out --expect-complete and the
  // output paths.
  EXPECT_EQ(outcome.out.rfind("# autoplay_bot --levels 2 --skills idle --seed 4 --most-seconds 5\n", 0), 0u)
      << outcome.out;
  // Only the start of the replay command is matched; what follows the seed is left open.
  EXPECT_NE(outcome.out.find("not completed: level 2 (idle), replay with: autoplay_bot --levels 2 --skills idle "
                             "--seed 4"),
            std::string::npos)
      << outcome.out;
  const std::string table = TempDir::Read(csv);
  EXPECT_EQ(table.rfind("level,skill,seed,completed,seconds,", 0), 0u) << table;
  // Reads as level 2, idle, seed 4, completed 0, and 5.0 seconds, which is the time limit given
  // above.
  EXPECT_NE(table.find("\n2,idle,4,0,5.0,"), std::string::npos) << table;
  EXPECT_NE(TempDir::Read(dir.File("sweep.md")).find("| 2 | x 5.0 s,"), std::string::npos);
}

// Being stopped by the time limit is a normal end for an endless run, so the exit status is 0
// here, where the level run above fails under --expect-complete.
TEST(AutoplayBotToolTest, AnEndlessSweepWritesEndlessRowsAndItsSummary) {
  TempDir dir;
  const std::string csv = dir.File("endless.csv");
  const auto outcome = RunTool(std::string(FR_AUTOPLAY_BOT) + " --endless --skills idle --seed 2 --most-seconds 4 --csv '" +
                               csv + "' --markdown '" + dir.File("endless.md") + "'");
  EXPECT_EQ(outcome.status, 0) << outcome.out;
  EXPECT_EQ(outcome.out.rfind("# autoplay_bot --endless --skills idle --seed 2 --most-seconds 4\n", 0), 0u)
      << outcome.out;
  const std::string table = TempDir::Read(csv);
  EXPECT_EQ(table.rfind("mode,skill,seed,ended_by,seconds,", 0), 0u) << table;
  // An endless row starts with its mode and has no level or completed column: the run ended by
  // "time" at the 4.0 seconds allowed.
  EXPECT_NE(table.find("\nendless,idle,2,time,4.0,"), std::string::npos) << table;
  EXPECT_NE(TempDir::Read(dir.File("endless.md")).find("| 2 | time 4.0 s,"), std::string::npos);
}

// One level with two patterns makes two flights, run here with two jobs. Neither completes within
// 3 seconds, so --expect-complete gives status 1.
TEST(AutoplayBotToolTest, ABonusSweepFliesEachPatternAskedForAndWritesBonusRowsAndItsSummary) {
  TempDir dir;
  const std::string csv = dir.File("bonus.csv");
  const auto outcome = RunTool(std::string(FR_AUTOPLAY_BOT) +
                               " --bonus --levels 27 --patterns 2,5 --skills idle --seed 3 --most-seconds 3 --jobs 2 "
                               "--expect-complete --csv '" +
                               csv + "' --markdown '" + dir.File("bonus.md") + "'");
  EXPECT_EQ(outcome.status, 1) << outcome.out;
  // --jobs is missing from this line along with the output options, so it reads the same however
  // many jobs ran.
  EXPECT_EQ(outcome.out.rfind(
                "# autoplay_bot --bonus --levels 27 --patterns 2,5 --skills idle --seed 3 --most-seconds 3\n", 0),
            0u)
      << outcome.out;
  // The replay command names pattern 5 alone, not the "2,5" of the sweep, so it repeats just the
  // one flight that failed.
  EXPECT_NE(outcome.out.find("not completed: the flight before level 27 (idle), replay with: autoplay_bot --bonus "
                             "--levels 27 --patterns 5 --skills idle --seed 3"),
            std::string::npos)
      << outcome.out;
  const std::string table = TempDir::Read(csv);
  EXPECT_EQ(table.rfind("mode,level,skill,seed,pattern,pattern_name,completed,seconds,", 0), 0u) << table;
  // Each pattern has a row of its own with its number and name, then completed 0 and the 3.0
  // seconds flown. Both rows are looked up separately, so their order does not matter.
  EXPECT_NE(table.find("\nbonus,27,idle,3,2,wave,0,3.0,"), std::string::npos) << table;
  EXPECT_NE(table.find("\nbonus,27,idle,3,5,rings,0,3.0,"), std::string::npos) << table;
  EXPECT_NE(TempDir::Read(dir.File("bonus.md")).find("| 27 | 5 rings | x 3.0 s,"), std::string::npos);
}

// Status 2 is kept for arguments the program refuses, apart from the 1 of a run that was not
// completed. The cases cover values just outside a range (levels 0 and 61, patterns 0 and 7), a
// range written backwards, a missing value, and options that do not go together. For "--bonus
// --levels 1-60" the refusal names level 1, the first in the range without a flight.
TEST(AutoplayBotToolTest, BadArgumentsExitTwoWithTheReason) {
  const struct {
    const char* args;
    const char* reason;
  } cases[] = {
      {"--levels 0-3", "--levels expects levels 1..60"},
      {"--levels 5-2", "--levels expects levels 1..60"},
      {"--levels 61", "--levels expects levels 1..60"},
      {"--skills wizard", "--skills expects beginner, medium, expert, still or idle"},
      {"--jobs 0", "--jobs does not take \"0\""},
      {"--seed -1", "--seed does not take \"-1\""},
      {"--bogus 1", "unknown option --bogus"},
      {"--levels", "--levels needs a value"},
      {"--endless --levels 3", "--endless plays no levels"},
      {"--endless --chart c.png", "--endless plays no levels"},
      {"--endless --expect-complete", "--endless plays no levels"},
      {"--bonus --levels 5", "--bonus flies the flights before levels 4,8,14,18,27: level 5 has none"},
      {"--bonus --levels 1-60", "level 1 has none"},
      {"--bonus --chart c.png", "--bonus draws no chart"},
      {"--bonus --endless", "--bonus and --endless are two sweeps"},
      {"--patterns 2", "--patterns goes with --bonus"},
      {"--bonus --patterns 0", "--patterns expects drawn, all, or patterns 1..6"},
      {"--bonus --patterns 7", "--patterns expects drawn, all, or patterns 1..6"},
      {"--bonus --patterns some", "--patterns expects drawn, all, or patterns 1..6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The arguments are left unquoted so that the shell splits each case into its separate words.
    const auto outcome = RunTool(std::string(FR_AUTOPLAY_BOT) + " " + c.args);
    EXPECT_EQ(outcome.status, 2);
    // The reason may stand anywhere in the output, so text around it can change without breaking
    // the case.
    EXPECT_NE(outcome.out.find(c.reason), std::string::npos) << outcome.out;
  }
}

}  // namespace
