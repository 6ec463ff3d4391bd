/*
 * Runs the whole game headless from its command line and checks what a run leaves behind: exit
 * status, console text, the dumped state, stored preferences and SQLite stores. Tests that need a
 * history write preferences into the data directory first, then Run starts the app on that
 * directory and captures both streams, and Dump parses the state file. Longer journeys are driven
 * by script files, with markers searched for in the output in order. Preferences and dump share
 * one temporary directory, so a second Run in a test meets what the first one stored.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Statics.h"
#include "engine/platform/PreferenceStore.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

// Static state is reset before and after each test, since the games run inside the test process
// and could otherwise pass their statics on to the next one. Run does not reset it, so a test that
// wants a fresh second run does so itself.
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
    // Both captures have to start before the app and be collected after it; GoogleTest allows one
    // capture per stream at a time, so leaving one open would break the next Run. The texts
    // replace those of the last run.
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
  // 0 and 61 lie one step outside the range 1 to 60, and -3 tests a sign. Comparing the whole of
  // err also shows that nothing else was printed.
  for (const char* level : {"0", "61", "-3"}) {
    EXPECT_EQ(Run({"--frames", "2", "--level", level}), eng::kExitUsage) << level;
    EXPECT_EQ(err, std::string("flailrise: --level must be a level number from 1 to 60, got ") + level + "\n");
  }
  EXPECT_EQ(Run({"--frames", "2", "--level", "seven"}), eng::kExitUsage);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST_F(GameSetupTest, TheGameOpensTheLevelSceneOnTheChosenLevelWithFirstRunValuesWritten) {
  // No store is written beforehand, so the 40 diamonds below come from the run itself.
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
    // The block lets go of the test's store before Run opens the same directory, so the app reads
    // the finished values. The other tests that prepare preferences do the same.
    auto store = eng::PreferenceStore::Open(dir.File("data"));
    store->SetInt("First_Time_Run", 1);
    store->SetInt("CURRENT_PLAYER_BALL_TEX", 99);
  }
  ASSERT_EQ(Run({"--frames", "5", "--level", "3"}), eng::kExitOk) << err;
  EXPECT_NE(err.find("CURRENT_PLAYER_BALL_TEX 99 is out of range"), std::string::npos) << err;
  EXPECT_EQ(Dump()["prefs"]["CURRENT_PLAYER_BALL_TEX"], 99)
      << "the stored choice is the player's; only its use is clamped";
}

TEST_F(GameSetupTest, AStoredLevelBeyondTheTableOpensEveryLevelSaysSoOnceAndIsKept) {
  {
    auto store = eng::PreferenceStore::Open(dir.File("data"));
    store->SetInt("First_Time_Run", 1);
    // The largest 32-bit signed value, where even adding one would overflow; the run is to use 60
    // and leave the stored number alone.
    store->SetInt("CurrentLevel", 2147483647);
  }
  ASSERT_EQ(Run({"--frames", "5", "--scene", "2_MainMenu"}), eng::kExitOk) << err;
  EXPECT_EQ(err, "flailrise: stored CurrentLevel 2147483647 is out of range 0..60; using 60\n");
  EXPECT_NE(out.find("Current Level : 60"), std::string::npos) << "the menu opens every level button";
  EXPECT_EQ(Dump()["prefs"]["CurrentLevel"], 2147483647);
}

}  // namespace

namespace {

// Gives the offset of a text, not a line number, or npos when it is absent. Passing one result as
// the start of the next search checks the order: a start of npos finds nothing, so one missing
// marker makes all later ones in the chain fail too.
std::size_t LineAt(const std::string& out, const std::string& line, std::size_t from = 0) {
  return out.find(line, from);
}

TEST_F(GameSetupTest, TheGameOpensOnTheSplashAndLoadsTheMenuWithTheLoadingScreensProgress) {
  ASSERT_EQ(Run({"--frames", "200"}), eng::kExitOk) << err;
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["scene"], "2_MainMenu");
  EXPECT_EQ(dump["manager"]["currentActivePanel"], 1);
  EXPECT_EQ(dump["music"]["clip"], "menuMusicAudio");
  EXPECT_EQ(dump["music"]["playing"], true);
  // Art made earlier in this process is not made again, so the load may take a single frame here; it
  // never goes back and it ends at 0.9, the hold, before the menu comes in.
  std::vector<double> progress;
  // Each search starts one character past the last hit, so the loop moves on until npos. stod
  // stops at the first character that can't belong to a number, so the rest of the output may
  // follow: "0.9" and a line break give 0.9.
  for (std::size_t at = out.find("Loading progress : "); at != std::string::npos;
       at = out.find("Loading progress : ", at + 1)) {
    progress.push_back(std::stod(out.substr(at + std::string("Loading progress : ").size())));
  }
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_DOUBLE_EQ(progress.back(), 0.9);
  EXPECT_LT(LineAt(out, "Loading progress : 0.9"), LineAt(out, "Current Level : 1"));
}

TEST_F(GameSetupTest, ALevelSceneOpenedWithoutALevelPlaysLevelForty) {
  ASSERT_EQ(Run({"--frames", "5", "--scene", "4_GamePlay_L"}), eng::kExitOk) << err;
  EXPECT_EQ(Dump()["manager"]["currentLevel"], 40);
}

// The whole way a player takes: splash, loading screen, menu, PLAY, LEVELS, level 1, the pause panel's
// menu button, and the menu again with its music.
TEST_F(GameSetupTest, APlayerGoesFromTheSplashIntoALevelAndBackToTheMenu) {
  // The script is found through the source directory, so the test does not depend on the working
  // directory. The frame count has to cover the script's last step, since the checks below look at
  // the menu after the return.
  ASSERT_EQ(Run({"--frames", "600", "--script", std::string(FR_SOURCE_DIR) + "/tools/scripts/menu_round_trip.txt"}),
            eng::kExitOk)
      << err;
  const std::size_t menu = LineAt(out, "Current Level : 1");
  const std::size_t play = LineAt(out, "Custom event : playButtonClick", menu);
  const std::size_t levels = LineAt(out, "Custom event : levelButtonClick", play);
  const std::size_t level = LineAt(out, "Custom event : level_start_vc2 (level_index = 1)", levels);
  // The same text as the first marker, so the search has to start at the level's start; from the
  // beginning it would find the first menu again.
  const std::size_t back = LineAt(out, "Current Level : 1", level);
  EXPECT_NE(menu, std::string::npos);
  EXPECT_NE(play, std::string::npos);
  EXPECT_NE(levels, std::string::npos);
  EXPECT_NE(level, std::string::npos);
  EXPECT_NE(back, std::string::npos) << "the menu opens again after the level";
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["scene"], "2_MainMenu");
  EXPECT_EQ(dump["manager"]["currentActivePanel"], 1);
  EXPECT_EQ(dump["music"]["clip"], "menuMusicAudio");
  EXPECT_EQ(dump["statics"]["Manager_Menu._levelSelectedToPlay"], 0);
}

}  // namespace

namespace {

// Menu, ENDLESS, a run through four intervals with a revival bought with diamonds, a second defeat given up,
// and the game over with the run's score posted and kept as the best.
TEST_F(GameSetupTest, AnEndlessRunFromTheMenuEndsInTheGameOverWithItsScoreKept) {
  {
    auto store = eng::PreferenceStore::Open(dir.File("data"));
    store->SetInt("First_Time_Run", 1);
    store->SetInt("ENDLESS_MODE", 1);
    store->SetInt("CurrentLevel", 11);
    store->SetInt("Total_Diamonds", 100);
  }
  ASSERT_EQ(Run({"--frames", "3100", "--network", "on", "--script",
                 std::string(FR_SOURCE_DIR) + "/tools/scripts/endless_run.txt"}),
            eng::kExitOk)
      << err;
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["scene"], "3_GamePlay_E");
  const nlohmann::json& manager = dump["manager"];
  EXPECT_EQ(manager["currentPanel"], 3) << "the game over";
  EXPECT_GE(manager["currentInterval"], 3);
  // Taken from the dump, because the score is not fixed in advance; the stored best and the
  // leaderboard row must both equal it.
  const int score = manager["totalScoreForCurrentLevel"];
  EXPECT_GT(score, 0);
  EXPECT_EQ(dump["prefs"]["PlayerBestScore_Endless"], score);
  // This and the lower bound further down enclose the total. With 5 coins paid out it must be at
  // least 100 - 20 + 5 = 85 and below 100; pickups may move it up within that range.
  EXPECT_EQ(dump["prefs"]["Total_Diamonds"].get<int>() < 100, true) << "the revival was paid";
  // The run's end paid the coins of its crusher, each once.
  const nlohmann::json& coins = dump["coins"];
  EXPECT_EQ(coins["payouts"], 1);
  EXPECT_EQ(coins["waiting"], 0);
  EXPECT_GT(coins["paidInLastPayout"].get<int>(), 0);
  // Diamond pickups of the run add theirs directly.
  EXPECT_GE(dump["prefs"]["Total_Diamonds"].get<int>(), 100 - 20 + coins["paidInLastPayout"].get<int>());
  EXPECT_NE(out.find("Custom event : endlessMode_30sec"), std::string::npos);

  sqlite3* db = nullptr;
  // Read-only opening fails on a missing file instead of creating one, so the check can't make the
  // database it is looking for.
  ASSERT_EQ(sqlite3_open_v2(dir.File("data/leaderboards.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT board, score FROM scores", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // SQLite owns the text and it is valid only until the statement steps again, so both columns are
  // compared before the second step, which must find no further row.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "flailrise_endless_board");
  EXPECT_EQ(sqlite3_column_int64(statement, 1), score);
  EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << "one post";
  // The statement goes first: sqlite3_close refuses a connection that still has one open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

// The shipped game data with level 11's golem losing ten points a strike, the strength the scripted fight is
// written for (the shipped table makes the fight longer than the script's circling lasts).
std::string ContentWithGolemAtTenAStrike(const TempDir& dir) {
  // Builds a content directory inside the test's own and returns its path for --content; the
  // shipped files are only read. copy_file throws if the target already exists, so one TempDir can
  // take this call once.
  const std::filesystem::path content = dir.File("content");
  std::filesystem::create_directories(content);
  const std::filesystem::path shipped = std::filesystem::path(FR_SOURCE_DIR) / "data";
  for (const char* file : {"config.json", "endless.json"}) std::filesystem::copy_file(shipped / file, content / file);
  nlohmann::json table = nlohmann::json::parse(TempDir::Read((shipped / "levels.json").string()));
  // The array counts from 0, so index 10 is level 11.
  table["levelNumber"][10]["bossProperties"]["damagePoints"] = 10;
  // The unnamed stream is closed at the end of this statement, so the table is fully written
  // before the path is handed to the app.
  std::ofstream(content / "levels.json") << table.dump();
  return content.string();
}

// Level 11 is a boss level: a script circles the flail into the golem until it dies, the level completes once,
// "CurrentLevel" moves on, the carried score starts the count, and NEXT plays level 12 in the level scene.
TEST_F(GameSetupTest, ABossLevelIsWonByStrikingTheBossUntilItDiesAndLeadsToTheNextLevel) {
  {
    auto store = eng::PreferenceStore::Open(dir.File("data"));
    store->SetInt("First_Time_Run", 1);
    store->SetInt("CurrentLevel", 11);
  }
  ASSERT_EQ(Run({"--frames", "3250", "--level", "11", "--content", ContentWithGolemAtTenAStrike(dir), "--script",
                 std::string(FR_SOURCE_DIR) + "/tools/scripts/boss_fight.txt"}),
            eng::kExitOk)
      << err;
  EXPECT_NE(out.find("Boss level 11"), std::string::npos);
  // Counts occurrences, each search starting past the last hit. An eleventh strike would mean that
  // the boss was still being hit after its 100 points were gone.
  std::size_t strikes = 0;
  for (std::size_t at = out.find("Boss Hit"); at != std::string::npos; at = out.find("Boss Hit", at + 1)) ++strikes;
  EXPECT_EQ(strikes, 10u) << "ten strikes of 10 take the golem's 100";
  std::size_t completions = 0;
  for (std::size_t at = out.find("level_complete_vc2"); at != std::string::npos;
       at = out.find("level_complete_vc2", at + 1)) {
    ++completions;
  }
  EXPECT_EQ(completions, 1u);
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["scene"], "4_GamePlay_L");
  EXPECT_EQ(dump["manager"]["currentLevel"], 12);
  EXPECT_EQ(dump["prefs"]["CurrentLevel"], 12);
}

// Once the fight starts, the dump names the boss kind the level table chose for the level, not the body it shows.
TEST_F(GameSetupTest, EachBossLevelDumpsTheBossKindOfItsTable) {
  // The kinds and names differ by level while the body checked below is 1 in all three, so a kind
  // taken from the body would fail for levels 16 and 22.
  const struct {
    const char* level;
    int kind;
    const char* name;
  } cases[] = {{"11", 1, "boss_golem"}, {"16", 2, "boss_hornet"}, {"22", 3, "boss_kraken"}};
  {
    auto store = eng::PreferenceStore::Open(dir.File("data"));
    store->SetInt("First_Time_Run", 1);
    store->SetInt("CurrentLevel", 22);
  }
  for (const auto& c : cases) {
    ASSERT_EQ(Run({"--frames", "100", "--level", c.level, "--script",
                   std::string(FR_SOURCE_DIR) + "/tools/scripts/boss_fight.txt"}),
              eng::kExitOk)
        << err;
    const nlohmann::json dump = Dump();
    EXPECT_EQ(dump["scene"], "5_GamePlay_Boss") << c.level;
    ASSERT_TRUE(dump.contains("boss")) << c.level;
    EXPECT_EQ(dump["boss"]["kind"], c.kind) << c.level;
    EXPECT_EQ(dump["boss"]["name"], c.name) << c.level;
    EXPECT_EQ(dump["boss"]["body"], 1) << c.level;
  }
}

// Level 3 completed; its NEXT leads into the bonus flight, whose diamonds are banked as they are touched, whose
// finish line ends it, and whose NEXT plays level 4.
TEST_F(GameSetupTest, LevelThreeLeadsThroughTheBonusFlightIntoLevelFour) {
  {
    auto store = eng::PreferenceStore::Open(dir.File("data"));
    store->SetInt("First_Time_Run", 1);
    store->SetInt("CurrentLevel", 3);
    store->SetInt("Total_Diamonds", 40);
  }
  ASSERT_EQ(Run({"--frames", "3800", "--level", "3", "--script",
                 std::string(FR_SOURCE_DIR) + "/tools/scripts/bonus_flight.txt"}),
            eng::kExitOk)
      << err;
  // Offset of the first finish. A search from one past it must find no second finish, and a search
  // from it must find the start of level 4, so a start before the finish would not count.
  const std::size_t finish = out.find("Stage Clear 4 Level Complete");
  ASSERT_NE(finish, std::string::npos);
  EXPECT_EQ(out.find("Stage Clear 4 Level Complete", finish + 1), std::string::npos) << "the flight ends once";
  EXPECT_NE(out.find("level_start_vc2 (level_index = 4)", finish), std::string::npos);
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["scene"], "4_GamePlay_L");
  EXPECT_EQ(dump["manager"]["currentLevel"], 4);
  EXPECT_GT(dump["prefs"]["Total_Diamonds"].get<int>(), 40) << "the flight's diamonds are banked";
  EXPECT_EQ(dump["prefs"]["CurrentLevel"], 4) << "level 3 opened level 4; the flight opened nothing";
}

// Level 6 played by a script: the flail cuts enemies down, their chains are crushed into coins that ride into the
// box, and the completion pays exactly the coins into the diamond total.
TEST_F(GameSetupTest, ALevelSixRunCrushesChainsIntoCoinsAndPaysThemAtTheEnd) {
  const std::string script = std::string(FR_SOURCE_DIR) + "/tools/scripts/level6_crusher.txt";
  // The same script is run twice, because a dump shows one moment of a run. 1300 frames stop while
  // the coins are still in the box; 2600 reach the payout.
  ASSERT_EQ(Run({"--frames", "1300", "--level", "6", "--script", script}), eng::kExitOk) << err;
  nlohmann::json dump = Dump();
  EXPECT_EQ(dump["manager"]["currentPanel"], 2) << "still in play";
  EXPECT_GT(dump["statics"]["GamePlayManager_Levels.totalKills"].get<int>(), 0);
  EXPECT_GT(dump["coins"]["inBox"].get<int>(), 0) << "coins wait in the box";
  EXPECT_EQ(dump["prefs"]["Total_Diamonds"], 40) << "nothing is paid before the end";
  EXPECT_TRUE(dump["vibrations"].is_array());

  // Without clearing the data directory and the statics, the second run could begin with the first
  // one's preferences and kill count, and 40 would no longer be a sure starting total.
  std::filesystem::remove_all(dir.File("data"));
  eng::StaticRegistry::Get().ResetAll();
  ASSERT_EQ(Run({"--frames", "2600", "--level", "6", "--script", script}), eng::kExitOk) << err;
  dump = Dump();
  EXPECT_EQ(dump["manager"]["currentPanel"], 5) << "the level-complete panel";
  const int paid = dump["coins"]["paidInLastPayout"];
  EXPECT_GT(paid, 0);
  EXPECT_EQ(dump["coins"]["waiting"], 0);
  // The starting 40 plus this one payout: 12 coins would give 52.
  EXPECT_EQ(dump["prefs"]["Total_Diamonds"].get<int>(), 40 + paid);
  std::size_t counted = 0;
  for (std::size_t at = out.find("Add coins now!"); at != std::string::npos; at = out.find("Add coins now!", at + 1)) {
    ++counted;
  }
  EXPECT_EQ(counted, static_cast<std::size_t>(paid)) << "each coin counted once";
}

// The same way with keys alone: a keyboard or a pad leads through the menu's panels and into play.
TEST_F(GameSetupTest, APlayerGoesFromTheSplashIntoALevelWithKeysAlone) {
  ASSERT_EQ(Run({"--frames", "450", "--script", std::string(FR_SOURCE_DIR) + "/tools/scripts/menu_to_level_keys.txt"}),
            eng::kExitOk)
      << err;
  const std::size_t play = LineAt(out, "Custom event : playButtonClick");
  const std::size_t levels = LineAt(out, "Custom event : levelButtonClick", play);
  const std::size_t level = LineAt(out, "Custom event : level_start_vc2 (level_index = 1)", levels);
  EXPECT_NE(play, std::string::npos);
  EXPECT_NE(levels, std::string::npos) << "the arrows went back from ENDLESS to LEVELS";
  // The arrows pass over ENDLESS; the absence of its event shows that moving onto a button does
  // not press it.
  EXPECT_EQ(out.find("Custom event : endlessButtonClick"), std::string::npos);
  EXPECT_NE(level, std::string::npos);
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["scene"], "4_GamePlay_L");
  EXPECT_EQ(dump["manager"]["currentLevel"], 1);
  EXPECT_EQ(dump["manager"]["currentPanel"], 2) << "the start button was pressed";
  EXPECT_EQ(dump["manager"]["isPaused"], false) << "the help's GOT IT was pressed";
}

// "channel name values" of every row of analytics.sqlite, in order.
std::vector<std::string> StoredEvents(const std::string& file) {
  std::vector<std::string> events;
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  // When the query can't be prepared the list stays empty and the handles are still released;
  // finalizing a null statement does nothing.
  if (sqlite3_prepare_v2(db, "SELECT channel, name, values_json FROM events ORDER BY id", -1, &statement, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::string row;
      // Joins the three columns with single spaces and no leading one: channel engine, name
      // level_start_vc2 and values {"level_index":3} become engine level_start_vc2
      // {"level_index":3}.
      for (int column = 0; column < 3; ++column) {
        row += (column == 0 ? "" : " ") +
               std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
      }
      events.push_back(row);
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return events;
}

// Compares whole rows, so the channel, the name and the stored JSON text must match to the
// character, spacing included.
bool Has(const std::vector<std::string>& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Level 3 played and lost: the revive offer runs out and the game over follows.
TEST_F(GameSetupTest, ALostLevelLeavesItsEventsInTheAnalyticsStoreAndItsScoreOnTheLevelBoard) {
  ASSERT_EQ(Run({"--frames", "520", "--level", "3", "--network", "on", "--script",
                 std::string(FR_SOURCE_DIR) + "/tools/scripts/revive_offer.txt"}),
            eng::kExitOk)
      << err;
  EXPECT_EQ(err, "");
  const nlohmann::json dump = Dump();
  ASSERT_EQ(dump["manager"]["currentPanel"], 3) << "the game-over panel";
  const std::vector<std::string> events = StoredEvents(dir.File("data/analytics.sqlite"));
  EXPECT_TRUE(Has(events, "engine level_start_vc2 {\"level_index\":3}"));
  EXPECT_TRUE(Has(events, "engine levelFail_vc2 {\"level_fail_\":3}"));
  EXPECT_TRUE(Has(events, "service level_fail__vc153 {\"level\":3}"));
  EXPECT_FALSE(Has(events, "service level_start__vc153 {\"level\":3}"))
      << "the level started before the service was ready";

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(dir.File("data/leaderboards.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT board, player, score FROM scores", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "flailrise_level_board");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), "Player");
  EXPECT_EQ(sqlite3_column_int64(statement, 2), dump["manager"]["totalScoreForCurrentLevel"].get<std::int64_t>());
  EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << "one post";
  sqlite3_finalize(statement);
  sqlite3_close(db);

  EXPECT_EQ(dump["leaderboards"]["status"], "Signed In Now!");
  EXPECT_EQ(dump["analytics"]["recent"].back()["name"], "level_fail__vc153");
  EXPECT_EQ(dump["unlockOffer"]["shown"], false);
  EXPECT_EQ(dump["rating"]["shown"], false);
}

TEST_F(GameSetupTest, DamagedServiceStoresAreMovedAsideWithOneLineEachAndTheGameStarts) {
  std::filesystem::create_directories(dir.File("data"));
  // 2048 bytes of x lack the SQLite header, so the file exists but can't be read as a database;
  // the directory below takes the other store's path, which fails in a different way.
  dir.Write("data/analytics.sqlite", std::string(2048, 'x'));
  std::filesystem::create_directory(dir.File("data/leaderboards.sqlite"));
  ASSERT_EQ(Run({"--frames", "60", "--level", "2"}), eng::kExitOk) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(err.find("analytics file " + dir.File("data/analytics.sqlite") +
                     " could not be read (file is not a "
                     "database); moved it to"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("leaderboard file " + dir.File("data/leaderboards.sqlite") +
                     " could not be read (it is a directory, not a file)"),
            std::string::npos)
      << err;
  // Reading the event back under the original path shows that a new store took the damaged one's
  // place and works in the same run.
  EXPECT_TRUE(Has(StoredEvents(dir.File("data/analytics.sqlite")), "engine level_start_vc2 {\"level_index\":2}"));
}

}  // namespace
