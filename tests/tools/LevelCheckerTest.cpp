// The level checker reads the table through the game's own loader, so both refuse the same tables.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/levels/LevelDataLoader.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolRun.h"

namespace {

using Json = nlohmann::ordered_json;
using testing_support::TempDir;

using Outcome = testing_support::ToolOutcome;

// The single quotes keep a path with spaces as one argument.
Outcome RunChecker(const std::string& file) {
  return testing_support::RunTool(std::string(FR_LEVEL_CHECKER) + " '" + file + "'");
}

// Parses the file anew on each call, so a test can edit its copy without touching another's. The
// ordered JSON type keeps the keys in file order when the table is dumped again.
Json ShippedTable() { return Json::parse(TempDir::Read(game::LevelDataLoader::DefaultPath())); }

TEST(LevelCheckerTest, RefusesWhatTheGameRefusesWithTheGamesLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string fault;  // after "FILE: "
  };
  Json manyEnemies = ShippedTable();
  // Indexes count from 0 while the message counts levels from 1: index 11 here is "level 12". The
  // wave stays an index in the loader's message, so [2] appears there unchanged.
  Json& enemies = manyEnemies["levelNumber"][11]["numberOfWaves"][2]["numberOfEnemies"];
  enemies = Json::array_t(1000, enemies[0]);
  Json manyBombs = ShippedTable();
  Json& bombs = manyBombs["levelNumber"][2]["numberOfWaves"][1]["numberOfBombPickUps"];
  bombs = Json::array_t(60, Json{{"spawnPosition", {{"x", 0}, {"y", 0}, {"z", 10}}},
                                 {"haveRandomPosition", true},
                                 {"boosterWidth", 1},
                                 {"bombBoosterType", 1},
                                 {"haveRandomBombBoosterType", true}});
  Json overflowing = ShippedTable();
  // 1e400 does not fit a double, so the JSON value cannot hold it. A marker string goes in
  // instead, and once the table is text its three characters, quotes included, are swapped for the
  // bare number. The marker must not occur earlier in the table.
  overflowing["levelNumber"][1]["levelRiseUpSpeed"] = "@";
  std::string overflowingText = overflowing.dump(1);
  overflowingText.replace(overflowingText.find("\"@\""), 3, "1e400");

  const Case cases[] = {
      {"a number beyond the library", overflowingText,
       "level 2: levelRiseUpSpeed: expected a number within float range, got 1e400"},
      {"1000 enemies in a wave", manyEnemies.dump(1),
       "level 12: numberOfWaves[2].numberOfEnemies: expected at most 28 entries (the level scene's pool), got 1000"},
      {"60 bombs in a wave", manyBombs.dump(1),
       "level 3: numberOfWaves[1].numberOfBombPickUps: expected at most 6 entries (the level scene's pool), got 60"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.Write("levels.json", c.text);
    const Outcome outcome = RunChecker(file);
    EXPECT_EQ(outcome.status, 1);
    // The whole output is compared, so the checker may print nothing beyond the loader's error and
    // a newline.
    EXPECT_EQ(outcome.out, file + ": " + c.fault + "\n");
    EXPECT_EQ(game::LevelDataLoader::LoadFile(file).error, file + ": " + c.fault);
  }
}

// The pacing rule is the checker's own: the game plays such a table, the checker names the empty stretch.
TEST(LevelCheckerTest, RefusesAStageWithAnEmptyScreenForMoreThanThreeSeconds) {
  // Level and wave count from 1 here, as the checker prints them, and are lowered by one to index
  // the table.
  struct Case {
    const char* name;
    int level;
    int wave;
    std::function<void(Json& enemies)> change;
    std::string fault;  // after "FILE: "
  };
  const Case cases[] = {
      {"every enemy of the wave at once", 5, 3,
       [](Json& enemies) {
         // With one path and one depth for all, the enemies come and go together instead of
         // following one another. The expected text stops before the start time, which this case
         // leaves open.
         for (Json& enemy : enemies) {
           enemy["movementType"] = "straightLine";
           enemy["initialPosition"]["z"] = 9.0;
         }
       },
       "level 5 wave 3: no enemy on the screen from "},
      {"the first enemy late", 20, 1,
       [](Json& enemies) {
         // Shifting every enemy by the same 30 keeps their spacing and delays only the first
         // arrival, so the empty stretch must begin at 0.0 s.
         for (Json& enemy : enemies) enemy["initialPosition"]["z"] = enemy["initialPosition"]["z"].get<double>() + 30;
       },
       "level 20 wave 1: no enemy on the screen from 0.0 s to "},
      {"a wave without enemies", 8, 2, [](Json& enemies) { enemies = Json::array(); },
       "level 8 wave 2: no enemy on the screen from 0.0 s to "},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh shipped table, so the changes do not add up.
    Json table = ShippedTable();
    c.change(table["levelNumber"][c.level - 1]["numberOfWaves"][c.wave - 1]["numberOfEnemies"]);
    const std::string file = dir.Write("levels.json", table.dump(1));
    // If the loader refused the table, the checker's status 1 would prove nothing about pacing.
    ASSERT_TRUE(game::LevelDataLoader::LoadFile(file).levelData) << "the game itself plays such a table";
    const Outcome outcome = RunChecker(file);
    EXPECT_EQ(outcome.status, 1);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the measured times free.
    EXPECT_EQ(outcome.out.rfind(file + ": " + c.fault, 0), 0u) << outcome.out;
    EXPECT_NE(outcome.out.find("(more than 3.0 s)\n"), std::string::npos) << outcome.out;
  }
}

// Guards the cases above too: they change one thing in this table, so it has to pass untouched.
// The line also pins the number of levels at 60.
TEST(LevelCheckerTest, TheShippedTablePasses) {
  const Outcome outcome = RunChecker(game::LevelDataLoader::DefaultPath());
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "ok: 60 levels\n");
}

}  // namespace
