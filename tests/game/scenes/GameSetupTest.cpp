#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/Statics.h"
#include "engine/platform/PreferenceStore.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

class GameSetupTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::StaticRegistry::Get().ResetAll(); }
  void TearDown() override { eng::StaticRegistry::Get().ResetAll(); }

  int Run(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--data-dir", dir.File("data"), "--dump-state",
                                     dir.File("dump.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int status = eng::RunApp(args, game::MakeGameSetup());
    out = ::testing::internal::GetCapturedStdout();
    err = ::testing::internal::GetCapturedStderr();
    return status;
  }
  nlohmann::json Dump() const { return nlohmann::json::parse(TempDir::Read(dir.File("dump.json"))); }

  TempDir dir;
  std::string out;
  std::string err;
};

TEST_F(GameSetupTest, LevelsOutsideTheTableAreRefusedWithOneLine) {
  for (const char* level : {"0", "61", "-3"}) {
    EXPECT_EQ(Run({"--frames", "2", "--level", level}), eng::kExitUsage) << level;
    EXPECT_EQ(err, std::string("flailrise: --level must be a level number from 1 to 60, got ") + level + "\n");
  }
  EXPECT_EQ(Run({"--frames", "2", "--level", "seven"}), eng::kExitUsage);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST_F(GameSetupTest, TheGameOpensTheLevelSceneOnTheChosenLevelWithFirstRunValuesWritten) {
  ASSERT_EQ(Run({"--frames", "40", "--level", "7"}), eng::kExitOk) << err;
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["scene"], "4_GamePlay_L");
  EXPECT_EQ(dump["manager"]["currentLevel"], 7);
  EXPECT_EQ(dump["prefs"]["Total_Diamonds"], 40);
  EXPECT_EQ(dump["player"]["lives"], 4);
  EXPECT_EQ(dump["active"]["stageClear_1"], 1);
  EXPECT_EQ(dump["camera"]["z"], 0.0) << "the camera waits for the start button";
}

TEST_F(GameSetupTest, AStoredBallSkinOutOfRangeIsClampedAndReportedOnce) {
  {
    auto store = eng::PreferenceStore::Open(dir.File("data"));
    store->SetInt("First_Time_Run", 1);
    store->SetInt("CURRENT_PLAYER_BALL_TEX", 99);
  }
  ASSERT_EQ(Run({"--frames", "5", "--level", "3"}), eng::kExitOk) << err;
  EXPECT_NE(err.find("CURRENT_PLAYER_BALL_TEX 99 is out of range"), std::string::npos) << err;
  EXPECT_EQ(Dump()["prefs"]["CURRENT_PLAYER_BALL_TEX"], 99)
      << "the stored choice is the player's; only its use is clamped";
}

TEST_F(GameSetupTest, AStoredLevelBeyondTheTableOpensTheLastLevelSaysSoOnceAndIsKept) {
  {
    auto store = eng::PreferenceStore::Open(dir.File("data"));
    store->SetInt("First_Time_Run", 1);
    store->SetInt("CurrentLevel", 2147483647);
  }
  ASSERT_EQ(Run({"--frames", "5"}), eng::kExitOk) << err;
  EXPECT_EQ(err, "flailrise: stored CurrentLevel 2147483647 is out of range 0..60; using 60\n");
  EXPECT_EQ(Dump()["manager"]["currentLevel"], 60);
  EXPECT_EQ(Dump()["prefs"]["CurrentLevel"], 2147483647);
}

}  // namespace
