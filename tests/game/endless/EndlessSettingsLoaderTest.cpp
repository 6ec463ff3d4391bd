/*
 * Checks that the endless settings loader turns JSON text into settings, or else returns one line
 * that names the file, the place and the fault. Most tests start from one valid table, change it
 * in memory and pass it on as text, so the real parsing runs without a file on disk. The others go
 * through LoadFile, with a temporary directory for missing and broken files and with the shipped
 * content, whose intervals must not get easier along the way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/endless/EndlessSettingsLoader.h"
#include "tests/support/TempDir.h"

namespace {

using game::EndlessSettingsLoader;
using Json = nlohmann::ordered_json;

// Just a label for text loads: no file of this name is opened, but the loader puts it in front of
// every message.
const std::string kFile = "data/endless.json";

// Gives the three values that the tests vary and fixes the rest at valid ones, so an interval made
// here passes unless its arguments are out of range.
Json Interval(int time, int enemy, float speed) {
  return {{"intervalTime", time}, {"availableEnemy", enemy},         {"includeAllPreviousEnemies", true},
          {"npcRotationType", 1}, {"haveRandomRotationType", false}, {"npcMaxSpeed", speed}};
}

// A valid table of four intervals and two hints, starting before the first interval.
Json Table() {
  // The ordered JSON type keeps the fields as written here. That matters because the reported
  // error is the first one in file order. A start of -1 with a check to come is valid for four
  // intervals, so the table loads until a test breaks it.
  return {{"riseUpSpeed", 1.0},
          {"enemySpawnRate", 0.5},
          {"spawnRates",
           {{"powerIncrease_sr", 2},
            {"powerDecrease_sr", 1},
            {"powerBooster_sr", 1},
            {"waveBooster_sr", 1},
            {"bombPickUp_sr", 1},
            {"timeBombPickUp_sr", 1},
            {"blackHolePickUp_sr", 1},
            {"diamondPickUp_sr", 2}}},
          {"currentInterval", -1},
          {"currentIntervalCompletionTimeLimit", 0},
          {"canCheckIntervalTime", true},
          {"endlessModeIntervals",
           Json::array({Interval(10, 1, 0.8f), Interval(20, 2, 1.0f), Interval(30, 3, 1.5f), Interval(40, 4, 2.0f)})},
          {"allRandomHints", Json::array({"Hint : one.", "Hint : two."})}};
}

// Goes through text instead of handing over the JSON object, so the parser is tested as well.
EndlessSettingsLoader::Result Load(const Json& table) { return EndlessSettingsLoader::LoadText(table.dump(2), kFile); }

// Returns an edit to be applied later, so it holds its own copies of the path and the value. Path
// indices count from 0: "/endlessModeIntervals/2/npcMaxSpeed" is what the messages call interval
// 3. A last key that does not exist is created, which is how the unknown field case gets its
// "npcSpeed".
std::function<void(Json&)> Set(const std::string& pointer, const Json& value) {
  return [pointer, value](Json& root) { root[Json::json_pointer(pointer)] = value; };
}

// Works on top-level keys only; the case that removes a field inside an interval needs its own
// lambda.
std::function<void(Json&)> Erase(const std::string& key) {
  return [key](Json& root) { root.erase(key); };
}

TEST(EndlessSettingsLoaderTest, ValidTableLandsInEveryField) {
  Json table = Table();
  // Differs from the usual third interval in every field, so a field that is dropped or read from
  // a neighbour shows up below.
  table["endlessModeIntervals"][2] = {{"intervalTime", 35},
                                      {"availableEnemy", 7},
                                      {"includeAllPreviousEnemies", false},
                                      {"npcRotationType", 3},
                                      {"haveRandomRotationType", true},
                                      {"npcMaxSpeed", 2.5}};
  // Zero is the lowest rate allowed and must come through as 0, not be taken for a missing value.
  table["spawnRates"]["blackHolePickUp_sr"] = 0;
  const EndlessSettingsLoader::Result result = Load(table);
  // Stops the test here on failure, since the settings are dereferenced below.
  ASSERT_TRUE(result.settings.has_value()) << result.error;
  EXPECT_EQ(result.error, "");
  const game::EndlessSettings& s = *result.settings;
  EXPECT_FLOAT_EQ(s.riseUpSpeed, 1.0f);
  EXPECT_FLOAT_EQ(s.enemySpawnRate, 0.5f);
  EXPECT_EQ(s.spawnRates.powerIncrease_sr, 2);
  EXPECT_EQ(s.spawnRates.blackHolePickUp_sr, 0);
  EXPECT_EQ(s.spawnRates.diamondPickUp_sr, 2);
  EXPECT_EQ(s.currentInterval, -1);
  EXPECT_TRUE(s.canCheckIntervalTime);
  ASSERT_EQ(s.endlessModeIntervals.size(), 4u);
  const game::Interval& third = s.endlessModeIntervals[2];
  EXPECT_EQ(third.intervalTime, 35);
  EXPECT_EQ(third.availableEnemy, 7);
  EXPECT_FALSE(third.includeAllPreviousEnemies);
  EXPECT_EQ(third.npcRotationType, 3);
  EXPECT_TRUE(third.haveRandomRotationType);
  EXPECT_FLOAT_EQ(third.npcMaxSpeed, 2.5f);
  EXPECT_EQ(s.endlessModeIntervals[3].availableEnemy, 4);  // the neighbour keeps its own values
  EXPECT_EQ(s.allRandomHints, (std::vector<std::string>{"Hint : one.", "Hint : two."}));
}

TEST(EndlessSettingsLoaderTest, BrokenTableReportsTheFirstFaultAsOneLine) {
  // The edit is applied to a fresh valid table, and the expected text is the complete message, so
  // a change in the loader's wording has to be repeated here.
  struct Case {
    const char* name;
    std::function<void(Json&)> breakIt;
    std::string expected;
  };
  // The messages count intervals from 1 but list entries from 0: the second hint is
  // allRandomHints[1], while the second interval is interval 2.
  const std::vector<Case> cases = {
      {"empty interval list", Set("/endlessModeIntervals", Json::array()),
       "data/endless.json: endlessModeIntervals: expected at least 1 interval, got none"},
      {"no interval list", Erase("endlessModeIntervals"), "data/endless.json: missing field \"endlessModeIntervals\""},
      {"empty hint list", Set("/allRandomHints", Json::array()),
       "data/endless.json: allRandomHints: expected at least 1 entries, got 0"},
      {"number for a hint", Set("/allRandomHints/1", 3),
       "data/endless.json: allRandomHints[1]: expected a text, got 3"},
      {"bad speed in interval 3", Set("/endlessModeIntervals/2/npcMaxSpeed", 0.25),
       "data/endless.json: interval 3: npcMaxSpeed: expected a number from 0.5 to 20, got 0.25"},
      {"text for a speed in interval 3", Set("/endlessModeIntervals/2/npcMaxSpeed", "fast"),
       "data/endless.json: interval 3: npcMaxSpeed: expected a number, got \"fast\""},
      {"enemy kind beyond the kinds", Set("/endlessModeIntervals/1/availableEnemy", 15),
       "data/endless.json: interval 2: availableEnemy: expected an integer from 1 to 14, got 15"},
      {"enemy kind 0", Set("/endlessModeIntervals/0/availableEnemy", 0),
       "data/endless.json: interval 1: availableEnemy: expected an integer from 1 to 14, got 0"},
      {"rotation kind beyond spin", Set("/endlessModeIntervals/3/npcRotationType", 4),
       "data/endless.json: interval 4: npcRotationType: expected an integer from 1 to 3, got 4"},
      {"interval of no length", Set("/endlessModeIntervals/0/intervalTime", 0),
       "data/endless.json: interval 1: intervalTime: expected an integer of at least 1, got 0"},
      {"unknown interval field", Set("/endlessModeIntervals/1/npcSpeed", 1),
       "data/endless.json: interval 2: unknown field \"npcSpeed\""},
      {"missing interval field", [](Json& root) { root["endlessModeIntervals"][3].erase("haveRandomRotationType"); },
       "data/endless.json: interval 4: missing field \"haveRandomRotationType\""},
      {"rise speed 0", Set("/riseUpSpeed", 0),
       "data/endless.json: riseUpSpeed: expected a number above 0 and at most 5, got 0"},
      {"negative spawn rate", Set("/spawnRates/bombPickUp_sr", -1),
       "data/endless.json: spawnRates.bombPickUp_sr: expected an integer from 0 to 20, got -1"},
      // starting values that would run the first interval change past the end of the list
      {"current interval is the last with a check to come", Set("/currentInterval", 3),
       "data/endless.json: currentInterval: expected an interval from -1 to 2 for 4 intervals with a further one "
       "to start, got 3"},
      {"current interval beyond the list", Set("/currentInterval", 9),
       "data/endless.json: currentInterval: expected an interval from -1 to 2 for 4 intervals with a further one "
       "to start, got 9"},
      {"on the only interval with a check to come",
       [](Json& root) {
         // With a check to come, the start may be at most the number of intervals minus 2, since a
         // further one must exist. For four intervals that is 2; for this single one it is -1, so
         // 0 is refused.
         root["endlessModeIntervals"] = Json::array({Interval(10, 1, 1.0f)});
         root["currentInterval"] = 0;
       },
       "data/endless.json: currentInterval: expected an interval from -1 to -1 for 1 intervals with a further one "
       "to start, got 0"},
      {"no interval in force and no check", Set("/canCheckIntervalTime", false),
       "data/endless.json: currentInterval: expected an interval from 0 to 3 for 4 intervals, got -1"},
      {"current interval below -1", Set("/currentInterval", -2),
       "data/endless.json: currentInterval: expected an integer of at least -1, got -2"},
      // order: the first fault in the file wins
      {"earlier interval first",
       [](Json& root) {
         // The later interval is broken first, which shows that the position in the file decides
         // and not the order of the edits.
         root["endlessModeIntervals"][3]["npcMaxSpeed"] = 0;
         root["endlessModeIntervals"][1]["availableEnemy"] = "many";
       },
       "data/endless.json: interval 2: availableEnemy: expected an integer, got \"many\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new table for each case, so no fault carries over into the next.
    Json table = Table();
    c.breakIt(table);
    const EndlessSettingsLoader::Result result = Load(table);
    // A failed load must give no settings at all, not a partly filled set.
    EXPECT_FALSE(result.settings.has_value());
    EXPECT_EQ(result.error, c.expected);
  }
}

TEST(EndlessSettingsLoaderTest, StartingValuesThatStayInsideTheListAreAccepted) {
  struct Case {
    const char* name;
    int currentInterval;
    bool canCheck;
  };
  // These are the ends of both allowed ranges for four intervals: -1 to 2 while a further interval
  // is to start, and 0 to 3 when none is. Index 3 is fine here but refused with checks on, because
  // the first change would then ask for index 4.
  const std::vector<Case> cases = {
      {"before the first, with checks", -1, true},
      {"the last but one, with checks", 2, true},
      {"the last, without checks", 3, false},
      {"the first, without checks", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json table = Table();
    table["currentInterval"] = c.currentInterval;
    table["canCheckIntervalTime"] = c.canCheck;
    const EndlessSettingsLoader::Result result = Load(table);
    ASSERT_TRUE(result.settings.has_value()) << result.error;
    EXPECT_EQ(result.settings->currentInterval, c.currentInterval);
  }
}

TEST(EndlessSettingsLoaderTest, FileErrorsNameTheFileAsGiven) {
  testing_support::TempDir dir;
  const std::string missing = dir.File("endless.json");
  // Nothing has been written to the directory yet, so the path is valid but the file does not
  // exist.
  EXPECT_EQ(EndlessSettingsLoader::LoadFile(missing).error, missing + ": no such file");
  Json table = Table();
  // A speed of 30 is above the limit of 20. The fault is the same kind as in the text tests, so
  // only the path in front of the message should differ.
  table["endlessModeIntervals"][2]["npcMaxSpeed"] = 30;
  const std::string path = dir.Write("broken.json", table.dump(2));
  EXPECT_EQ(EndlessSettingsLoader::LoadFile(path).error,
            path + ": interval 3: npcMaxSpeed: expected a number from 0.5 to 20, got 30");
  // The text is cut off after the comma. Searching backwards from position 0 gives 0 only if the
  // message starts with the file name; the rest is left unchecked, so the test does not depend on
  // the parser's wording.
  EXPECT_EQ(EndlessSettingsLoader::LoadText("{\"riseUpSpeed\": 1,", kFile).error.rfind(kFile + ": ", 0), 0u);
}

TEST(EndlessSettingsLoaderTest, ShippedContentLoadsAndRisesFromAGentleStart) {
  // FR_DATA_DIR is a macro that the build must define as a string.
  EXPECT_EQ(EndlessSettingsLoader::DefaultPath(), std::string(FR_DATA_DIR) + "/endless.json");
  const EndlessSettingsLoader::Result result = EndlessSettingsLoader::LoadFile(EndlessSettingsLoader::DefaultPath());
  ASSERT_TRUE(result.settings.has_value()) << result.error;
  const std::vector<game::Interval>& intervals = result.settings->endlessModeIntervals;
  // An assertion and not an expectation, because front() below needs a list that is not empty.
  ASSERT_GE(intervals.size(), 12u);
  EXPECT_FALSE(result.settings->allRandomHints.empty());
  EXPECT_EQ(intervals.front().availableEnemy, 1);
  // Starts at 1, as each interval is compared with the one before it. Equal values pass, so a
  // difficulty may stay level but not drop. Whoever edits the shipped table has to keep to this
  // for kind, rotation type and speed.
  for (std::size_t i = 1; i < intervals.size(); ++i) {
    SCOPED_TRACE("interval " + std::to_string(i + 1));
    EXPECT_GE(intervals[i].availableEnemy, intervals[i - 1].availableEnemy);
    EXPECT_GE(intervals[i].npcRotationType, intervals[i - 1].npcRotationType);
    EXPECT_GE(intervals[i].npcMaxSpeed, intervals[i - 1].npcMaxSpeed);
  }
}

}  // namespace
