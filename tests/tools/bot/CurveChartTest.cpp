/*
 * Draws a made-up sweep to a PNG in a temporary folder and reads the file back to check its size
 * and that it holds more than a few colours, then asks for a path that cannot be written.
 */
#include <gtest/gtest.h>

#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"
#include "tools/bot/CurveChart.h"

namespace {

TEST(CurveChartTest, DrawsAPngOfTheSweepAndReportsAFileItCannotWrite) {
  std::vector<bot::RunResult> runs;
  for (int level = 1; level <= 60; ++level) {
    bot::RunResult run;
    run.level = level;
    run.skill = "medium";
    run.seconds = 120.0 - level;
    // Levels 1 to 29 count as completed and 30 to 60 as failed, so both outcomes are in the sweep.
    run.completed = level < 30;
    runs.push_back(run);
  }
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(bot::CurveChart::Draw(runs, {11, 16}, dir.File("curve.png"), error)) << error;
  const auto png = testing_support::PngFile::Read(dir.File("curve.png"));
  EXPECT_EQ(png.width, 1400);
  EXPECT_EQ(png.height, 700);
  std::set<std::uint32_t> colours(png.pixels.begin(), png.pixels.end());
  EXPECT_GT(colours.size(), 20u) << "axes, curve and dots drawn, not a blank page";

  EXPECT_FALSE(bot::CurveChart::Draw(runs, {}, dir.File("no/such/folder/curve.png"), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
