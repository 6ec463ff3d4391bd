/*
 * Feeds the level table loader with JSON built in memory and checks both what it loads and the
 * exact error line it gives. Small builder functions make a valid table, a test changes a spot in
 * it through a JSON pointer, and the result goes as text to LevelDataLoader::LoadText, so the
 * change passes through the parser as a file's content would. A result holds either a table or a
 * one-line error that names the file and, where there is one, the level and the path to the field.
 * The last test covers LevelData's own lookups without the loader.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/levels/LevelDataLoader.h"
#include "tests/support/TempDir.h"

namespace {

using game::LevelDataLoader;
using Json = nlohmann::ordered_json;

// LoadText gets the text itself, so this name is not opened here; it is the prefix expected at the
// start of the error lines.
const std::string kFile = "data/levels.json";

// A braced list of pairs whose first parts are strings becomes a JSON object. Json is the ordered
// variant, so fields are written out in the order given here and not sorted by name.
Json Vector(double x, double y, double z) { return {{"x", x}, {"y", y}, {"z", z}}; }

// A record that passes the loader's checks. A missing field is a fault, so a field added to the
// loader's enemy record has to be added here as well, or the tests that expect a table to load
// would fail.
Json Enemy() {
  return {{"activationDelayTime", 0.0},
          {"initialPosition", Vector(0, 0, 12)},
          {"movementType", "straightLine"},
          {"diagonalAngle", 150.0},
          {"movementSpeed", 1.0},
          {"restRotationPosture", 1},
          {"rotationType", "noRotation"},
          {"rotationSpeed", 5.0},
          {"rotationDirection", "clockwise"},
          {"haveRandomRotationDirection", false},
          {"npcType", "flail"},
          {"npcSize", 1},
          {"noOfHeaderObjs", 1},
          {"headerType", 1},
          {"header_RotSpeed", 1}};
}

// finishLine must lie beyond that of the wave before, so the caller picks the values. The lists
// are empty arrays and not left out, because an absent list is reported as a missing field.
Json Wave(int finishLine) {
  return {{"totalWaveLength", finishLine},
          {"numberOfPowerBoosters", Json::array()},
          {"numberOfWaveBoosters", Json::array()},
          {"numberOfBombPickUps", Json::array()},
          {"type1NumberOfTimeBombPickUps", Json::array()},
          {"type2NumberOfTimeBombPickUps", Json::array()},
          {"numberOfBlackHolePickUps", Json::array()},
          {"containsRandomEnemyType", false},
          {"numberOfEnemies", Json::array()}};
}

Json Level() {
  return {{"levelRiseUpSpeed", 1.0},
          {"isBossLevel", false},
          {"bossProperties", {{"bossType", 1}, {"randomType", false}, {"damagePoints", 10}, {"spinSpeedFactor", 1.0}}},
          {"powerIncrease_SR", 1},
          {"powerDecrease_SR", 1},
          {"numberOfWaves", Json::array({Wave(30), Wave(60), Wave(90), Wave(120)})}};
}

// A valid table: 60 plain levels with four waves each; wave 1 of level 3 and wave 3 of level 12 hold two enemies.
Json Table() {
  Json levels = Json::array();
  for (int i = 0; i < game::LevelData::kLevelCount; ++i) levels.push_back(Level());
  // Indices count from 0 and levels from 1, so levels[2] is level 3 and levels[11] is level 12.
  levels[2]["numberOfWaves"][0]["numberOfEnemies"] = Json::array({Enemy(), Enemy()});
  levels[11]["numberOfWaves"][2]["numberOfEnemies"] = Json::array({Enemy(), Enemy()});
  return {{"levelNumber", levels}};
}

LevelDataLoader::Result Load(const Json& table) { return LevelDataLoader::LoadText(table.dump(2), kFile); }

// The pointer form of operator[] creates an object's member when it is absent. Set relies on this
// to add an unknown field such as npcSpeed, but a misspelt pointer would also add a field quietly
// instead of failing.
Json& At(Json& root, const std::string& pointer) { return root[Json::json_pointer(pointer)]; }

// Returns the change instead of making it, so that a list of cases can hold it until a new table
// is built. Pointer and value are captured by copy because the arguments may be gone by the time
// it runs.
std::function<void(Json&)> Set(const std::string& pointer, const Json& value) {
  return [pointer, value](Json& root) { At(root, pointer) = value; };
}

// Removal has to go through the parent, and arrays and objects differ: an array element is erased
// by its number, an object's member by its name. Erasing /levelNumber/6/numberOfWaves/3 therefore
// leaves three waves, while erasing /levelNumber leaves an object without that field.
std::function<void(Json&)> Erase(const std::string& pointer) {
  return [pointer](Json& root) {
    const Json::json_pointer path(pointer);
    Json& parent = root[path.parent_pointer()];
    if (parent.is_array()) {
      parent.erase(std::stoul(path.back()));
    } else {
      parent.erase(path.back());
    }
  };
}

// The second enemy of wave index 2 in level 12. No step of the path has index 0, so an error that
// named a first entry by mistake would not match.
constexpr const char* kEnemy = "/levelNumber/11/numberOfWaves/2/numberOfEnemies/1";
// The same place as an error names it: the level is counted from 1, while waves and enemies keep
// their index from 0. The two constants have to be changed together.
constexpr const char* kEnemyLine = "data/levels.json: level 12: numberOfWaves[2].numberOfEnemies[1]";

std::string EnemyField(const std::string& field) { return std::string(kEnemy) + "/" + field; }
// `rest` brings its own punctuation, because a fault in a field goes on with `.npcSize: ` and a
// fault of the record itself with `: missing field`.
std::string EnemyLine(const std::string& rest) { return std::string(kEnemyLine) + rest; }

TEST(LevelDataLoaderTest, ValidTableLoadsWithoutError) {
  const LevelDataLoader::Result result = Load(Table());
  ASSERT_TRUE(result.levelData.has_value()) << result.error;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.levelData->levelNumber.size(), 60u);
}

TEST(LevelDataLoaderTest, EveryFieldLandsInItsOwnRecordMember) {
  Json table = Table();
  Json& level = At(table, "/levelNumber/11");
  // The new values differ from those the builders give, so a member that was not read would show.
  // Fields of the same type next to each other differ too: powerIncrease_SR gets 4 and
  // powerDecrease_SR 7, which would reveal a swap.
  level["levelRiseUpSpeed"] = 2.5;
  level["isBossLevel"] = true;
  level["bossProperties"] = {{"bossType", 3}, {"randomType", true}, {"damagePoints", 6}, {"spinSpeedFactor", 1.5}};
  level["powerIncrease_SR"] = 4;
  level["powerDecrease_SR"] = 7;
  Json& wave = level["numberOfWaves"][2];
  // 95 still lies between its neighbours' 60 and 120, so the rising order of the finish lines
  // holds.
  wave["totalWaveLength"] = 95;
  wave["containsRandomEnemyType"] = true;
  wave["numberOfPowerBoosters"] = Json::array({{{"spawnPosition", Vector(1, 2, 3)},
                                                {"haveRandomPosition", true},
                                                {"boosterWidth", 2},
                                                {"powerBoosterType", 4},
                                                {"haveRandomPowerBoosterType", true}}});
  wave["numberOfWaveBoosters"] = Json::array({{{"spawnPosition", Vector(-1, 0, 9)},
                                               {"haveRandomPosition", false},
                                               {"boosterWidth", 3},
                                               {"waveBoosterType", 5},
                                               {"haveRandomWaveBoosterType", true}}});
  wave["numberOfBombPickUps"] = Json::array({{{"spawnPosition", Vector(2, 0, 11)},
                                              {"haveRandomPosition", true},
                                              {"boosterWidth", 1},
                                              {"bombBoosterType", 6},
                                              {"haveRandomBombBoosterType", false}}});
  wave["type1NumberOfTimeBombPickUps"] =
      Json::array({{{"spawnPosition", Vector(0.5, 0, 14)}, {"explodeTime", 8}, {"orbitAreaSize", 2}}});
  // An explodeTime of 0 is the lowest value allowed and has to load as 0. The type 1 bomb above
  // uses 8, so mixing up the two lists would show.
  wave["type2NumberOfTimeBombPickUps"] =
      Json::array({{{"spawnPosition", Vector(-0.5, 0, 15)}, {"explodeTime", 0}, {"orbitAreaSize", 3}}});
  wave["numberOfBlackHolePickUps"] =
      Json::array({{{"spawnPosition", Vector(0.25, 0, 16)}, {"haveRandomPosition", true}}});
  wave["numberOfEnemies"][1] = {{"activationDelayTime", 0.5},
                                {"initialPosition", Vector(-2, 0.5, 18)},
                                {"movementType", "diagonal"},
                                {"diagonalAngle", 210.0},
                                {"movementSpeed", 2.25},
                                {"restRotationPosture", 3},
                                {"rotationType", "full"},
                                {"rotationSpeed", 11.5},
                                {"rotationDirection", "antiClockwise"},
                                {"haveRandomRotationDirection", true},
                                {"npcType", "header_roundRot"},
                                {"npcSize", 4},
                                {"noOfHeaderObjs", 3},
                                {"headerType", 2},
                                {"header_RotSpeed", 6}};

  const LevelDataLoader::Result result = Load(table);
  ASSERT_TRUE(result.levelData.has_value()) << result.error;
  const game::LevelProperties& p = result.levelData->Level(12);
  EXPECT_FLOAT_EQ(p.levelRiseUpSpeed, 2.5f);
  EXPECT_TRUE(p.isBossLevel);
  EXPECT_EQ(p.bossProperties.bossType, 3);
  EXPECT_EQ(p.bossProperties.damagePoints, 6);
  EXPECT_FLOAT_EQ(p.bossProperties.spinSpeedFactor, 1.5f);
  EXPECT_TRUE(p.bossProperties.randomType);
  EXPECT_EQ(p.powerIncrease_SR, 4);
  EXPECT_EQ(p.powerDecrease_SR, 7);

  const game::Waves& w = p.numberOfWaves[2];
  EXPECT_EQ(w.totalWaveLength, 95);
  EXPECT_TRUE(w.containsRandomEnemyType);
  ASSERT_EQ(w.numberOfPowerBoosters.size(), 1u);
  // Exact comparison works for the vectors because each component used here, such as 0.5 or 0.25,
  // has an exact binary form.
  EXPECT_EQ(w.numberOfPowerBoosters[0].spawnPosition, glm::vec3(1, 2, 3));
  EXPECT_TRUE(w.numberOfPowerBoosters[0].haveRandomPosition);
  EXPECT_EQ(w.numberOfPowerBoosters[0].boosterWidth, 2);
  EXPECT_EQ(w.numberOfPowerBoosters[0].powerBoosterType, 4);
  EXPECT_TRUE(w.numberOfPowerBoosters[0].haveRandomPowerBoosterType);
  ASSERT_EQ(w.numberOfWaveBoosters.size(), 1u);
  EXPECT_EQ(w.numberOfWaveBoosters[0].spawnPosition, glm::vec3(-1, 0, 9));
  EXPECT_FALSE(w.numberOfWaveBoosters[0].haveRandomPosition);
  EXPECT_EQ(w.numberOfWaveBoosters[0].boosterWidth, 3);
  EXPECT_EQ(w.numberOfWaveBoosters[0].waveBoosterType, 5);
  EXPECT_TRUE(w.numberOfWaveBoosters[0].haveRandomWaveBoosterType);
  ASSERT_EQ(w.numberOfBombPickUps.size(), 1u);
  EXPECT_EQ(w.numberOfBombPickUps[0].spawnPosition, glm::vec3(2, 0, 11));
  EXPECT_TRUE(w.numberOfBombPickUps[0].haveRandomPosition);
  EXPECT_EQ(w.numberOfBombPickUps[0].boosterWidth, 1);
  EXPECT_EQ(w.numberOfBombPickUps[0].bombBoosterType, 6);
  EXPECT_FALSE(w.numberOfBombPickUps[0].haveRandomBombBoosterType);
  ASSERT_EQ(w.type1NumberOfTimeBombPickUps.size(), 1u);
  EXPECT_EQ(w.type1NumberOfTimeBombPickUps[0].spawnPosition, glm::vec3(0.5f, 0, 14));
  EXPECT_EQ(w.type1NumberOfTimeBombPickUps[0].explodeTime, 8);
  EXPECT_EQ(w.type1NumberOfTimeBombPickUps[0].orbitAreaSize, 2);
  ASSERT_EQ(w.type2NumberOfTimeBombPickUps.size(), 1u);
  EXPECT_EQ(w.type2NumberOfTimeBombPickUps[0].spawnPosition, glm::vec3(-0.5f, 0, 15));
  EXPECT_EQ(w.type2NumberOfTimeBombPickUps[0].explodeTime, 0);
  EXPECT_EQ(w.type2NumberOfTimeBombPickUps[0].orbitAreaSize, 3);
  ASSERT_EQ(w.numberOfBlackHolePickUps.size(), 1u);
  EXPECT_EQ(w.numberOfBlackHolePickUps[0].spawnPosition, glm::vec3(0.25f, 0, 16));
  EXPECT_TRUE(w.numberOfBlackHolePickUps[0].haveRandomPosition);

  ASSERT_EQ(w.numberOfEnemies.size(), 2u);
  const game::NPC& npc = w.numberOfEnemies[1];
  EXPECT_FLOAT_EQ(npc.activationDelayTime, 0.5f);
  EXPECT_EQ(npc.initialPosition, glm::vec3(-2, 0.5f, 18));
  EXPECT_EQ(npc.movementType, game::MovementType::diagonal);
  EXPECT_FLOAT_EQ(npc.diagonalAngle, 210.0f);
  EXPECT_FLOAT_EQ(npc.movementSpeed, 2.25f);
  EXPECT_EQ(npc.restRotationPosture, 3);
  EXPECT_EQ(npc.rotationType, game::RotationType::full);
  EXPECT_FLOAT_EQ(npc.rotationSpeed, 11.5f);
  EXPECT_EQ(npc.rotationDirection, game::RotationDirection::antiClockwise);
  EXPECT_TRUE(npc.haveRandomRotationDirection);
  EXPECT_EQ(npc.npcType, game::NPCType::header_roundRot);
  EXPECT_EQ(npc.npcSize, 4);
  EXPECT_EQ(npc.noOfHeaderObjs, 3);
  EXPECT_EQ(npc.headerType, 2);
  EXPECT_EQ(npc.header_RotSpeed, 6);
  // The untouched neighbour keeps its own values.
  EXPECT_EQ(w.numberOfEnemies[0].movementType, game::MovementType::straightLine);
  EXPECT_EQ(w.numberOfEnemies[0].npcType, game::NPCType::flail);
}

TEST(LevelDataLoaderTest, EveryEnumerationNameReadsAsItsOwnValue) {
  // `value` reads the enumeration member that belongs to `field` as an integer, so one loop serves
  // four enumerations of different types.
  struct Case {
    const char* field;
    std::vector<std::string_view> names;
    std::function<int(const game::NPC&)> value;
  };
  const std::vector<Case> cases = {
      {"movementType",
       {game::kMovementTypeNames.begin(), game::kMovementTypeNames.end()},
       [](const game::NPC& n) { return static_cast<int>(n.movementType); }},
      {"rotationType",
       {game::kRotationTypeNames.begin(), game::kRotationTypeNames.end()},
       [](const game::NPC& n) { return static_cast<int>(n.rotationType); }},
      {"rotationDirection",
       {game::kRotationDirectionNames.begin(), game::kRotationDirectionNames.end()},
       [](const game::NPC& n) { return static_cast<int>(n.rotationDirection); }},
      {"npcType",
       {game::kNPCTypeNames.begin(), game::kNPCTypeNames.end()},
       [](const game::NPC& n) { return static_cast<int>(n.npcType); }},
  };
  for (const Case& c : cases) {
    for (std::size_t value = 0; value < c.names.size(); ++value) {
      SCOPED_TRACE(std::string(c.field) + " " + std::string(c.names[value]));
      Json table = Table();
      At(table, EnemyField(c.field)) = std::string(c.names[value]);
      const LevelDataLoader::Result result = Load(table);
      ASSERT_TRUE(result.levelData.has_value()) << result.error;
      // The position in the list is the value expected. The case is built from that same list, so
      // a list out of step with its enumeration could still pass here; the checks after the loop
      // pin some names to their enumerators.
      EXPECT_EQ(c.value(result.levelData->Level(12).numberOfWaves[2].numberOfEnemies[1]), static_cast<int>(value));
    }
  }
  // The values the rules give, where the tables could drift from the enumerations.
  EXPECT_EQ(game::kNPCTypeNames[static_cast<int>(game::NPCType::chainKnifeSmall)], "chainKnifeSmall");
  EXPECT_EQ(game::kNPCTypeNames[static_cast<int>(game::NPCType::header_roundRot)], "header_roundRot");
  EXPECT_EQ(static_cast<int>(game::NPCType::header_roundRot), 18);
  EXPECT_EQ(game::kRotationDirectionNames[static_cast<int>(game::RotationDirection::antiClockwise)], "antiClockwise");
}

TEST(LevelDataLoaderTest, BrokenTableReportsTheFirstFaultAsOneLine) {
  // Each case breaks a valid table in one place, or in two where the order of reporting is tested,
  // and gives the whole error line. The text is compared in full, so a change to the loader's
  // wording has to be made here too.
  struct Case {
    const char* name;
    std::function<void(Json&)> breakIt;
    std::string expected;
  };
  // Level 9, whose waves are as the builder makes them, with finish lines at 30, 60, 90 and 120.
  // Each line has to be strictly beyond the last: setting the third to 60 is refused because the
  // second is already 60.
  const std::string wave = "/levelNumber/8/numberOfWaves";
  // Pointer indices are one below the level named in the message: /levelNumber/4 is reported as
  // level 5. Numbers are quoted as the table's text has them, so -3.0 keeps its decimal, and
  // 18446744073709551615, too large for a signed 64-bit integer, appears in full and not wrapped
  // to a negative value.
  const std::vector<Case> cases = {
      // types
      {"text for a number", Set(EnemyField("movementSpeed"), "fast"),
       EnemyLine(".movementSpeed: expected a number, got \"fast\"")},
      {"fraction for an integer", Set(EnemyField("npcSize"), 2.5), EnemyLine(".npcSize: expected an integer, got 2.5")},
      {"number for a flag", Set("/levelNumber/4/isBossLevel", 1),
       "data/levels.json: level 5: isBossLevel: expected true or false, got 1"},
      {"array for a vector", Set(EnemyField("initialPosition"), Json::array({0, 0, 12})),
       EnemyLine(".initialPosition: expected an object, got an array")},
      {"object for a list", Set("/levelNumber/2/numberOfWaves/1/numberOfBombPickUps", Json::object()),
       "data/levels.json: level 3: numberOfWaves[1].numberOfBombPickUps: expected an array, got an object"},
      {"number for a level", Set("/levelNumber/4", 5), "data/levels.json: level 5: expected an object, got 5"},
      {"number for an enumeration", Set(EnemyField("npcType"), 3),
       EnemyLine(".npcType: expected a name of NPCType, got 3")},
      // names
      {"unknown field", Set(EnemyField("npcSpeed"), 2), EnemyLine(": unknown field \"npcSpeed\"")},
      {"unknown top-level field", Set("/levels", Json::array()), "data/levels.json: unknown field \"levels\""},
      {"missing field", Erase(EnemyField("rotationType")), EnemyLine(": missing field \"rotationType\"")},
      {"missing vector component", Erase(EnemyField("initialPosition/z")),
       EnemyLine(".initialPosition: missing field \"z\"")},
      {"missing pickup list", Erase("/levelNumber/0/numberOfWaves/3/numberOfBlackHolePickUps"),
       "data/levels.json: level 1: numberOfWaves[3]: missing field \"numberOfBlackHolePickUps\""},
      {"unknown enumeration name", Set(EnemyField("movementType"), "zigzag"),
       EnemyLine(".movementType: unknown MovementType \"zigzag\" (known: randomTowardsPlayer, straightLine, "
                 "diagonal)")},
      {"enumeration name in the wrong case", Set(EnemyField("rotationDirection"), "Clockwise"),
       EnemyLine(".rotationDirection: unknown RotationDirection \"Clockwise\" (known: clockwise, antiClockwise)")},
      // ranges
      {"chain size beyond the variants", Set(EnemyField("npcSize"), 5),
       EnemyLine(".npcSize: expected an integer from 1 to 4, got 5")},
      {"integer beyond 64 bits signed", Set(EnemyField("noOfHeaderObjs"), 18446744073709551615ull),
       EnemyLine(".noOfHeaderObjs: expected an integer from 1 to 4, got 18446744073709551615")},
      {"rest posture 0", Set(EnemyField("restRotationPosture"), 0),
       EnemyLine(".restRotationPosture: expected an integer from 1 to 4, got 0")},
      {"standing enemy", Set(EnemyField("movementSpeed"), 0),
       EnemyLine(".movementSpeed: expected a number above 0, got 0")},
      {"negative spin", Set(EnemyField("rotationSpeed"), -3.0),
       EnemyLine(".rotationSpeed: expected a number above 0, got -3.0")},
      {"negative delay", Set(EnemyField("activationDelayTime"), -1),
       EnemyLine(".activationDelayTime: expected a number of at least 0, got -1")},
      {"angle beyond float", Set(EnemyField("diagonalAngle"), 1e39),
       EnemyLine(".diagonalAngle: expected a number within float range, got 1e+39")},
      {"rise speed 0", Set("/levelNumber/1/levelRiseUpSpeed", 0),
       "data/levels.json: level 2: levelRiseUpSpeed: expected a number above 0 and at most 5, got 0"},
      {"rise speed beyond the boost", Set("/levelNumber/1/levelRiseUpSpeed", 5.5),
       "data/levels.json: level 2: levelRiseUpSpeed: expected a number above 0 and at most 5, got 5.5"},
      {"spawn rate whose period is 0", Set("/levelNumber/6/powerDecrease_SR", 41),
       "data/levels.json: level 7: powerDecrease_SR: expected an integer from 0 to 40, got 41"},
      {"boss kind 0", Set("/levelNumber/10/bossProperties/bossType", 0),
       "data/levels.json: level 11: bossProperties.bossType: expected an integer from 1 to 3, got 0"},
      {"boss kind beyond the bosses", Set("/levelNumber/10/bossProperties/bossType", 4),
       "data/levels.json: level 11: bossProperties.bossType: expected an integer from 1 to 3, got 4"},
      {"boss strike worth nothing", Set("/levelNumber/10/bossProperties/damagePoints", 0),
       "data/levels.json: level 11: bossProperties.damagePoints: expected an integer from 1 to 100, got 0"},
      {"booster width 4",
       Set("/levelNumber/2/numberOfWaves/1/numberOfPowerBoosters",
           Json::array({{{"spawnPosition", Vector(0, 0, 10)},
                         {"haveRandomPosition", false},
                         {"boosterWidth", 4},
                         {"powerBoosterType", 1},
                         {"haveRandomPowerBoosterType", false}}})),
       "data/levels.json: level 3: numberOfWaves[1].numberOfPowerBoosters[0].boosterWidth: expected an integer "
       "from 1 to 3, got 4"},
      {"time bomb beyond its dial",
       Set("/levelNumber/2/numberOfWaves/0/type2NumberOfTimeBombPickUps",
           Json::array({{{"spawnPosition", Vector(0, 0, 10)}, {"explodeTime", 11}, {"orbitAreaSize", 1}}})),
       "data/levels.json: level 3: numberOfWaves[0].type2NumberOfTimeBombPickUps[0].explodeTime: expected an "
       "integer from 0 to 10, got 11"},
      // stages and levels
      {"three waves", Erase("/levelNumber/6/numberOfWaves/3"),
       "data/levels.json: level 7: numberOfWaves: expected at least 4 waves, got 3"},
      {"no waves", Set("/levelNumber/6/numberOfWaves", Json::array()),
       "data/levels.json: level 7: numberOfWaves: expected at least 4 waves, got 0"},
      {"finish line repeated", Set(wave + "/2/totalWaveLength", 60),
       "data/levels.json: level 9: numberOfWaves[2].totalWaveLength: expected a finish line beyond the previous "
       "one (60), got 60"},
      {"finish line behind the previous one", Set(wave + "/1/totalWaveLength", 20),
       "data/levels.json: level 9: numberOfWaves[1].totalWaveLength: expected a finish line beyond the previous "
       "one (30), got 20"},
      {"finish line at the start", Set(wave + "/0/totalWaveLength", 0),
       "data/levels.json: level 9: numberOfWaves[0].totalWaveLength: expected an integer of at least 1, got 0"},
      {"59 levels", Erase("/levelNumber/59"), "data/levels.json: levelNumber: expected 60 levels, got 59"},
      {"61 levels", [](Json& root) { root["levelNumber"].push_back(Level()); },
       "data/levels.json: levelNumber: expected 60 levels, got 61"},
      {"no level list", Erase("/levelNumber"), "data/levels.json: missing field \"levelNumber\""},
      {"boss level 1", Set("/levelNumber/0/isBossLevel", true),
       "data/levels.json: level 1: isBossLevel: level 1 cannot be a boss level"},
      // order: the first fault in the file wins
      {"earlier level first",
       [](Json& root) {
         // The fault in level 3 is written into the table first, yet level 2 comes earlier in the
         // file, so its fault is the one reported.
         At(root, "/levelNumber/2/numberOfWaves/0/numberOfEnemies/0/npcSize") = 9;
         At(root, "/levelNumber/1/levelRiseUpSpeed") = "slow";
       },
       "data/levels.json: level 2: levelRiseUpSpeed: expected a number, got \"slow\""},
      {"unknown field before a bad value of the same record",
       [](Json& root) {
         At(root, EnemyField("movementSpeed")) = "fast";
         // The ordered object appends the new field after the others, so it stands behind
         // movementSpeed in the text. That it is still the one reported shows that a record's
         // names are checked before its values.
         At(root, EnemyField("speeed")) = 1;
       },
       EnemyLine(": unknown field \"speeed\"")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json table = Table();
    c.breakIt(table);
    const LevelDataLoader::Result result = Load(table);
    EXPECT_FALSE(result.levelData.has_value());
    EXPECT_EQ(result.error, c.expected);
  }
}

// Valid by itself, so that a list of copies can be faulty through its length alone.
Json Bomb() {
  return {{"spawnPosition", Vector(0, 0, 10)},
          {"haveRandomPosition", true},
          {"boosterWidth", 1},
          {"bombBoosterType", 1},
          {"haveRandomBombBoosterType", true}};
}

// array_t is a vector, so this is its count-and-value constructor; a braced list would make a
// two-element array instead.
Json Copies(const Json& record, int count) { return Json::array_t(static_cast<std::size_t>(count), record); }

// The table as text with `number` written at `pointer`, as a hand-edited file could hold it.
std::string TableWithNumber(const std::string& pointer, const std::string& number) {
  Json table = Table();
  // A floating-point number in Json is a double, so a value such as 1e400 could not be set here
  // and dumped again. A marker string goes out in its place and is then swapped in the text for
  // the number.
  At(table, pointer) = "@number@";
  std::string text = table.dump(2);
  // The 10 characters are the eight of the marker and its two quotation marks; with the quotes
  // gone, the replacement stands as a bare JSON number.
  text.replace(text.find("\"@number@\""), 10, number);
  return text;
}

TEST(LevelDataLoaderTest, NumbersBeyondTheLibraryAreRefusedWithTheirField) {
  struct Case {
    std::string pointer;
    // Kept as text, because the error has to quote it as the file has it: 1E999 stays 1E999 with
    // its capital E.
    std::string number;
    std::string expected;
  };
  // 1e400 is beyond even a double, whose largest value is near 1.8e308, while the 1e39 tested
  // above fits a double and exceeds just a float. Both get the same message. It also wins over a
  // complaint about the type: an integer field, a pickup record and a whole level replaced by such
  // a number are reported with it.
  const std::string tooLarge = ": expected a number within float range, got ";
  const std::vector<Case> cases = {
      {"/levelNumber/1/levelRiseUpSpeed", "1e400", "data/levels.json: level 2: levelRiseUpSpeed" + tooLarge + "1e400"},
      {EnemyField("initialPosition/z"), "-1e400", EnemyLine(".initialPosition.z" + tooLarge + "-1e400")},
      {EnemyField("npcSize"), "1E999", EnemyLine(".npcSize" + tooLarge + "1E999")},
      {"/levelNumber/2/numberOfWaves/1/numberOfBombPickUps/0", "1e400",
       "data/levels.json: level 3: numberOfWaves[1].numberOfBombPickUps[0]" + tooLarge + "1e400"},
      {"/levelNumber/4", "1e400", "data/levels.json: level 5" + tooLarge + "1e400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    const LevelDataLoader::Result result = LevelDataLoader::LoadText(TableWithNumber(c.pointer, c.number), kFile);
    EXPECT_FALSE(result.levelData.has_value());
    EXPECT_EQ(result.error, c.expected);
  }
}

TEST(LevelDataLoaderTest, AWaveListingMoreThanTheScenesPoolIsRefusedWithTheField) {
  struct Case {
    const char* name;
    std::string list;
    Json records;
    std::string expected;  // empty: the table loads
  };
  // Level 3, wave index 1, whose lists are empty until a case fills one.
  const std::string wave = "/levelNumber/2/numberOfWaves/1/";
  // The limits are tried from above, and for enemies and bombs the limit itself is tried too: 29
  // enemies are refused and 28 load, so a full pool is still allowed.
  const std::vector<Case> cases = {
      {"one enemy beyond the pool", "/levelNumber/11/numberOfWaves/2/numberOfEnemies", Copies(Enemy(), 29),
       "data/levels.json: level 12: numberOfWaves[2].numberOfEnemies: expected at most 28 entries (the level "
       "scene's pool), got 29"},
      {"60 bombs", wave + "numberOfBombPickUps", Copies(Bomb(), 60),
       "data/levels.json: level 3: numberOfWaves[1].numberOfBombPickUps: expected at most 6 entries (the level "
       "scene's pool), got 60"},
      {"3 black holes", wave + "numberOfBlackHolePickUps",
       Copies({{"spawnPosition", Vector(0, 0, 10)}, {"haveRandomPosition", true}}, 3),
       "data/levels.json: level 3: numberOfWaves[1].numberOfBlackHolePickUps: expected at most 2 entries (the "
       "level scene's pool), got 3"},
      {"the enemy pool's own size", "/levelNumber/11/numberOfWaves/2/numberOfEnemies", Copies(Enemy(), 28), ""},
      {"the bomb pool's own size", wave + "numberOfBombPickUps", Copies(Bomb(), 6), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json table = Table();
    At(table, c.list) = c.records;
    const LevelDataLoader::Result result = Load(table);
    // One check serves both outcomes: an empty expected text asks for a table and no error, a
    // filled one for an error and no table.
    EXPECT_EQ(result.levelData.has_value(), c.expected.empty());
    EXPECT_EQ(result.error, c.expected);
  }
}

TEST(LevelDataLoaderTest, TextThatIsNotATableNamesTheFileAndThePlace) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // Bytes and columns count from 1. The first text is 17 characters long, so its end is found at
  // byte 18; in the second the closing brace is character 21, the first after the line break. The
  // syntax error part of the message is the JSON library's own wording, so updating that library
  // can change what is expected here.
  const std::vector<Case> cases = {
      {"cut short", "{\"levelNumber\": [",
       "data/levels.json: malformed JSON (byte 18) at line 1, column 18: syntax error while parsing value - "
       "unexpected end of input; expected '[', '{', or a literal"},
      {"trailing comma", "{\"levelNumber\": [],\n}",
       "data/levels.json: malformed JSON (byte 21) at line 2, column 1: syntax error while parsing object key - "
       "unexpected '}'; expected string literal"},
      {"empty file", "",
       "data/levels.json: malformed JSON (byte 1) at line 1, column 1: syntax error while parsing value - "
       "unexpected end of input; expected '[', '{', or a literal"},
      {"list at the top", "[]", "data/levels.json: expected an object, got an array"},
      {"doubled top-level key", "{\"levelNumber\": [], \"levelNumber\": []}",
       "data/levels.json: duplicate field \"levelNumber\""},
      {"doubled key of a level", "{\"levelNumber\": [{\"levelRiseUpSpeed\": 1, \"levelRiseUpSpeed\": 2}]}",
       "data/levels.json: level 1: duplicate field \"levelRiseUpSpeed\""},
      {"doubled key of an enemy",
       "{\"levelNumber\": [{}, {\"numberOfWaves\": [{\"numberOfEnemies\": [{}, {\"npcType\": \"flail\", "
       "\"npcType\": \"chainBat\"}]}]}]}",
       "data/levels.json: level 2: numberOfWaves[0].numberOfEnemies[1]: duplicate field \"npcType\""},
  };
  // The texts with doubled keys lack almost all required fields and have far fewer than 60 levels,
  // yet the doubled key is what gets reported, so that check comes before those on missing fields
  // and counts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelDataLoader::Result result = LevelDataLoader::LoadText(c.text, kFile);
    EXPECT_FALSE(result.levelData.has_value());
    EXPECT_EQ(result.error, c.expected);
  }
}

TEST(LevelDataLoaderTest, FileThatCannotBeReadIsAnErrorNamingIt) {
  testing_support::TempDir dir;
  const std::string missing = dir.File("levels.json");
  EXPECT_EQ(LevelDataLoader::LoadFile(missing).error, missing + ": no such file");
  EXPECT_FALSE(LevelDataLoader::LoadFile(missing).levelData.has_value());
  // A directory exists but cannot be read as a file, so it gets a message of its own, apart from
  // the missing file.
  const std::string folder = dir.path().string();
  EXPECT_EQ(LevelDataLoader::LoadFile(folder).error, folder + ": is a directory, not a file");
}

TEST(LevelDataLoaderTest, FileErrorsNameTheFileAsGiven) {
  testing_support::TempDir dir;
  Json table = Table();
  At(table, "/levelNumber/3/powerIncrease_SR") = -1;
  // The name differs from the game's own levels.json, so a fixed file name in the message would
  // show. Index 3 in the pointer above is level 4.
  const std::string path = dir.Write("broken.json", table.dump(2));
  EXPECT_EQ(LevelDataLoader::LoadFile(path).error, path +
                                                       ": level 4: powerIncrease_SR: expected an integer from 0 "
                                                       "to 40, got -1");
  const std::string good = dir.Write("good.json", Table().dump(2));
  const LevelDataLoader::Result result = LevelDataLoader::LoadFile(good);
  ASSERT_TRUE(result.levelData.has_value()) << result.error;
}

TEST(LevelDataLoaderTest, DefaultPathIsTheGamesLevelTable) {
  const std::string path = LevelDataLoader::DefaultPath();
  EXPECT_EQ(path, std::string(FR_DATA_DIR) + "/levels.json");
}

TEST(LevelDataTest, LevelsCountFromOneAndBossFlagsReadTheirOwnEntry) {
  game::LevelData data;
  // Three levels are enough here because LevelData is filled by hand; the loader would refuse a
  // table without 60.
  data.levelNumber.resize(3);
  data.levelNumber[1].isBossLevel = true;
  data.levelNumber[2].levelRiseUpSpeed = 2.0f;
  EXPECT_FALSE(data.IsBossLevel(1));
  EXPECT_TRUE(data.IsBossLevel(2));
  EXPECT_FALSE(data.IsBossLevel(3));
  EXPECT_FLOAT_EQ(data.Level(3).levelRiseUpSpeed, 2.0f);
  // 0 and -1 lie below the first level and 4 is one past the last of three. HasLevel and
  // IsBossLevel answer false for them, while Level throws, so a caller of Level needs a number
  // that HasLevel accepts.
  for (int outside : {0, -1, 4}) {
    SCOPED_TRACE(outside);
    EXPECT_FALSE(data.HasLevel(outside));
    EXPECT_FALSE(data.IsBossLevel(outside));
    EXPECT_THROW(data.Level(outside), std::out_of_range);
  }
}

}  // namespace
