// The maintainer's report reads analytics.sqlite as the game leaves it.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsStore.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolRun.h"

namespace {

using testing_support::TempDir;

using Outcome = testing_support::ToolOutcome;

// The arguments go to the shell unquoted: spaces separate them, and an empty string runs the tool
// with none.
Outcome RunReport(const std::string& arguments) {
  return testing_support::RunTool(std::string(FR_ANALYTICS_REPORT) + " " + arguments);
}

class AnalyticsReportTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::StartCapture(false); }
  void TearDown() override { eng::Log::StopCapture(); }

  // Events as the game records them: level 1 started three times, completed twice, failed once; level 2 started
  // once and failed; the service channel repeats some of it, and endless runs reach the first intervals.
  std::string WriteEvents() {
    // The store is local, so this handle to it is let go before the caller starts the report on
    // the same file.
    auto store = eng::AnalyticsStore::Open(dir.path());
    for (int i = 0; i < 3; ++i) store->Record("engine", "level_start_vc2", {{"level_index", 1}});
    for (int i = 0; i < 2; ++i) store->Record("engine", "level_complete_vc2", {{"level_index", 1}});
    store->Record("engine", "levelFail_vc2", {{"level_fail_", 1}});
    store->Record("engine", "level_start_vc2", {{"level_index", 2}});
    store->Record("engine", "levelFail_vc2", {{"level_fail_", 2}});
    // A stage start is not a level start: level 2 must still show one start in the report.
    store->Record("engine", "level_2_stage_start_1_vc2", {{"stage_index", 1}});
    // The same kind of start from the other channel, under another event name. Level 1 must stay
    // at three starts, so counting this row would show up as four.
    store->Record("service", "level_start__vc151", {{"level", 1}});
    // One past the last level the report lists, so it must not get a row.
    store->Record("engine", "level_start_vc2", {{"level_index", 61}});
    for (int i = 0; i < 4; ++i) store->Record("engine", "endlessMode_30sec", {{"endlessMode_30secCounter", 1}});
    store->Record("engine", "endlessMode_1min", {{"endlessMode_1minCounter", 1}});
    return dir.File("analytics.sqlite");
  }

  TempDir dir;
};

TEST_F(AnalyticsReportTest, PrintsEachLevelsStartsCompletionsFailsAndRateAndTheEndlessReach) {
  const Outcome o = RunReport(WriteEvents());
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("level   starts  completions  fails   rate\n"), std::string::npos) << o.out;
  // The rate is completions over starts: 2 of 3 gives 66.7%.
  EXPECT_NE(o.out.find("\n    1        3            2      1  66.7%\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\n    2        1            0      1   0.0%\n"), std::string::npos) << o.out;
  // A level nobody started has no rate to divide out, so it prints a dash, unlike level 2, whose 0
  // of 1 is a real 0.0%.
  EXPECT_NE(o.out.find("\n    3        0            0      0      -\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\n   60        0            0      0      -\n"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("   61 "), std::string::npos) << "only the table's levels";
  // Four 30-second events and one 1-minute event were written. An interval nobody reached still
  // gets its line, with 0.
  EXPECT_NE(o.out.find("    30 s        4\n   1 min        1\n   2 min        0\n"), std::string::npos) << o.out;
}

TEST_F(AnalyticsReportTest, DrawsTheChartAsAPng) {
  const std::string chart = dir.File("chart.png");
  const Outcome o = RunReport("--png " + chart + " " + WriteEvents());
  ASSERT_EQ(o.status, 0) << o.out;
  cairo_surface_t* image = cairo_image_surface_create_from_png(chart.c_str());
  // Stops the test here if the chart did not load, since the size of a failed surface would say
  // nothing.
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 1200);
  EXPECT_EQ(cairo_image_surface_get_height(image), 1000);
  cairo_surface_destroy(image);
}

// Status 2 means the arguments were wrong and brings the usage line; status 1 means the arguments
// were fine but a file could not be used, and brings a single line of its own.
TEST_F(AnalyticsReportTest, FilesThatAreNotAnalyticsAndBadArgumentsAreRefusedWithOneLine) {
  // The initializers also create the files: the text file and the real database exist before the
  // first run, while missing.sqlite is never written. The last case pairs a good database with a
  // chart path whose directory does not exist, so the failure comes from the output side.
  const struct {
    std::string arguments;
    int status;
  } cases[] = {
      {dir.File("missing.sqlite"), 1},
      {dir.Write("text.sqlite", "not a database at all, just some text"), 1},
      {"", 2},
      {"--png", 2},
      {"--frobnicate " + dir.File("a.sqlite"), 2},
      {"--png " + dir.File("no/such/dir/chart.png") + " " + WriteEvents(), 1},
  };
  for (const auto& c : cases) {
    const Outcome o = RunReport(c.arguments);
    EXPECT_EQ(o.status, c.status) << c.arguments << ": " << o.out;
    if (c.status == 2) {
      EXPECT_EQ(o.out, "usage: analytics_report [--png CHART.png] ANALYTICS.sqlite\n");
    } else {
      // RunTool merges both output streams, so this counts every line the tool printed.
      EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << o.out;
    }
  }
}

}  // namespace
