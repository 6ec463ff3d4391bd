/*
 * Checks how PlayServicesConfig is read from the shipped file and from JSON text. A field that
 * cannot be used falls back to its built-in value and costs one log line, so the tests compare
 * both the values and the number of captured lines.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/PlayServicesConfig.h"

namespace {

using game::PlayServicesConfig;

class PlayServicesConfigTest : public ::testing::Test {
 protected:
  // Capturing starts anew for each test, so Lines() counts just what that test's reading logged.
  void SetUp() override { eng::Log::StartCapture(false); }
  void TearDown() override { eng::Log::StopCapture(); }
  static std::size_t Lines() { return eng::Log::Captured().size(); }
};

TEST_F(PlayServicesConfigTest, TheShippedFileGivesTheBuiltInSettings) {
  const PlayServicesConfig& shipped = PlayServicesConfig::Shared();
  EXPECT_TRUE(shipped.supported);
  EXPECT_TRUE(shipped.signInSucceeds);
  EXPECT_EQ(shipped.levelBoardId, "flailrise_level_board");
  EXPECT_EQ(shipped.endlessBoardId, "flailrise_endless_board");
}

TEST_F(PlayServicesConfigTest, FieldsAreReadAndFaultyOnesKeepTheirBuiltInValueWithOneLineEach) {
  const PlayServicesConfig read = PlayServicesConfig::FromJsonText(
      R"({"playServices": {"supported": false, "signInSucceeds": "yes", "levelBoardId": "", "endlessBoardId": "e",
          "signedIn": true}})",
      "config.json");
  EXPECT_FALSE(read.supported);
  EXPECT_TRUE(read.signInSucceeds);
  EXPECT_EQ(read.levelBoardId, "flailrise_level_board");
  EXPECT_EQ(read.endlessBoardId, "e");
  // One line each for signInSucceeds, which is a string and not a boolean, for levelBoardId, which
  // keeps its built-in id, and for the unknown signedIn. The two accepted fields, supported and
  // endlessBoardId, log nothing.
  EXPECT_EQ(Lines(), 3u);
  EXPECT_TRUE(eng::Log::CapturedContains("config.json: playServices.signedIn is not a known field"));
  EXPECT_TRUE(eng::Log::CapturedContains("config.json: playServices.signInSucceeds must be true or false"));
}

TEST_F(PlayServicesConfigTest, AMissingSectionIsQuietAndBrokenTextIsSaid) {
  EXPECT_TRUE(PlayServicesConfig::FromJsonText(R"({"ads": {}})", "config.json").supported);
  EXPECT_EQ(Lines(), 0u);
  EXPECT_TRUE(PlayServicesConfig::FromJsonText("{not json", "config.json").signInSucceeds);
  // The count runs over the whole test, and it was 0 before the broken text was read.
  EXPECT_EQ(Lines(), 1u);
}

}  // namespace
