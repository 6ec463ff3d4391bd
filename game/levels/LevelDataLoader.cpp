// Level table format (data/levels.json)
//
// One JSON object {"levelNumber": [...]} holding exactly 60 level records; entry n - 1 is level n. Every record is
// an object whose keys are its field names: every field must be present, no other key may appear, and no key may
// appear twice. Enumerations are stored by name ("straightLine", "chainHammer"), never by number: a name reads well
// in review and a misspelt one is refused, where a wrong number would silently select another kind. Vectors are
// objects {"x": .., "y": .., "z": ..}. A wave lists at most as many enemies and pickups of a kind as the level
// scene's pools hold (LevelPickupPools). Error paths count array positions from 0, as the file does; levels are named
// by their number (entry 11 is "level 12").

#include "game/levels/LevelDataLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/platform/ContentCache.h"
#include "game/foundation/GameContent.h"
#include "game/foundation/JsonRecords.h"
#include "game/levels/LevelDataCache.h"
#include "game/levels/LevelPickupPools.h"

namespace game {
namespace {

using namespace json_records;  // NOLINT(google-build-using-namespace): the reader's vocabulary

const Fields<glm::vec3>& VectorFields() {
  static const Fields<glm::vec3> fields = {
      FloatField("x", &glm::vec3::x, kAnyFloat),
      FloatField("y", &glm::vec3::y, kAnyFloat),
      FloatField("z", &glm::vec3::z, kAnyFloat),
  };
  return fields;
}

template <class R>
Field<R> VectorField(std::string_view name, glm::vec3 R::*member) {
  return RecordField(name, member, &VectorFields);
}

const Fields<NPC>& NpcFields() {
  static const Fields<NPC> fields = {
      FloatField("activationDelayTime", &NPC::activationDelayTime, kNotNegative),
      VectorField("initialPosition", &NPC::initialPosition),
      EnumField("movementType", &NPC::movementType, kMovementTypeNames, "MovementType"),
      FloatField("diagonalAngle", &NPC::diagonalAngle, kAnyFloat),
      FloatField("movementSpeed", &NPC::movementSpeed, Positive()),
      IntField("restRotationPosture", &NPC::restRotationPosture, {1, NPC::kRestPostureCount}),
      EnumField("rotationType", &NPC::rotationType, kRotationTypeNames, "RotationType"),
      FloatField("rotationSpeed", &NPC::rotationSpeed, Positive()),
      EnumField("rotationDirection", &NPC::rotationDirection, kRotationDirectionNames, "RotationDirection"),
      BoolField("haveRandomRotationDirection", &NPC::haveRandomRotationDirection),
      EnumField("npcType", &NPC::npcType, kNPCTypeNames, "NPCType"),
      IntField("npcSize", &NPC::npcSize, {1, NPC::kChainSizeCount}),
      IntField("noOfHeaderObjs", &NPC::noOfHeaderObjs, {1, NPC::kMaxHeaderObjs}),
      IntField("headerType", &NPC::headerType, {1, NPC::kHeaderTypeCount}),
      IntField("header_RotSpeed", &NPC::header_RotSpeed, AtLeast(0)),
  };
  return fields;
}

const Fields<PowerBooster>& PowerBoosterFields() {
  static const Fields<PowerBooster> fields = {
      VectorField("spawnPosition", &PowerBooster::spawnPosition),
      BoolField("haveRandomPosition", &PowerBooster::haveRandomPosition),
      IntField("boosterWidth", &PowerBooster::boosterWidth, {1, PowerBooster::kWidthCount}),
      IntField("powerBoosterType", &PowerBooster::powerBoosterType, {1, PowerBooster::kTypeCount}),
      BoolField("haveRandomPowerBoosterType", &PowerBooster::haveRandomPowerBoosterType),
  };
  return fields;
}

const Fields<WaveBooster>& WaveBoosterFields() {
  static const Fields<WaveBooster> fields = {
      VectorField("spawnPosition", &WaveBooster::spawnPosition),
      BoolField("haveRandomPosition", &WaveBooster::haveRandomPosition),
      IntField("boosterWidth", &WaveBooster::boosterWidth, {1, WaveBooster::kWidthCount}),
      IntField("waveBoosterType", &WaveBooster::waveBoosterType, {1, WaveBooster::kTypeCount}),
      BoolField("haveRandomWaveBoosterType", &WaveBooster::haveRandomWaveBoosterType),
  };
  return fields;
}

const Fields<BombPickUp>& BombPickUpFields() {
  static const Fields<BombPickUp> fields = {
      VectorField("spawnPosition", &BombPickUp::spawnPosition),
      BoolField("haveRandomPosition", &BombPickUp::haveRandomPosition),
      IntField("boosterWidth", &BombPickUp::boosterWidth, {1, BombPickUp::kWidthCount}),
      IntField("bombBoosterType", &BombPickUp::bombBoosterType, {1, BombPickUp::kTypeCount}),
      BoolField("haveRandomBombBoosterType", &BombPickUp::haveRandomBombBoosterType),
  };
  return fields;
}

template <class T>
const Fields<T>& TimeBombFields() {
  static const Fields<T> fields = {
      VectorField("spawnPosition", &T::spawnPosition),
      IntField("explodeTime", &T::explodeTime, {0, T::kMaxExplodeTime}),
      IntField("orbitAreaSize", &T::orbitAreaSize, {1, T::kOrbitClassCount}),
  };
  return fields;
}

const Fields<BlackHolePickUp>& BlackHolePickUpFields() {
  static const Fields<BlackHolePickUp> fields = {
      VectorField("spawnPosition", &BlackHolePickUp::spawnPosition),
      BoolField("haveRandomPosition", &BlackHolePickUp::haveRandomPosition),
  };
  return fields;
}

// A wave lists no more of a kind than the level scene's pool of that kind holds: the scene would drop the rest.
const Fields<Waves>& WaveFields() {
  using Pools = LevelPickupPools;
  static const Fields<Waves> fields = {
      IntField("totalWaveLength", &Waves::totalWaveLength, AtLeast(1)),
      ListField("numberOfPowerBoosters", &Waves::numberOfPowerBoosters, &PowerBoosterFields, Pools::kPowerBoosters),
      ListField("numberOfWaveBoosters", &Waves::numberOfWaveBoosters, &WaveBoosterFields, Pools::kWaveBoosters),
      ListField("numberOfBombPickUps", &Waves::numberOfBombPickUps, &BombPickUpFields, Pools::kBombs),
      ListField("type1NumberOfTimeBombPickUps", &Waves::type1NumberOfTimeBombPickUps,
                &TimeBombFields<TimeBombPickUpType1>, Pools::kDigitTimeBombs),
      ListField("type2NumberOfTimeBombPickUps", &Waves::type2NumberOfTimeBombPickUps,
                &TimeBombFields<TimeBombPickUpType2>, Pools::kNeedleTimeBombs),
      ListField("numberOfBlackHolePickUps", &Waves::numberOfBlackHolePickUps, &BlackHolePickUpFields,
                Pools::kBlackHoles),
      BoolField("containsRandomEnemyType", &Waves::containsRandomEnemyType),
      ListField("numberOfEnemies", &Waves::numberOfEnemies, &NpcFields, Pools::kEnemies),
  };
  return fields;
}

const Fields<BossProperties>& BossFields() {
  static const Fields<BossProperties> fields = {
      IntField("bossType", &BossProperties::bossType, {1, BossProperties::kBossKindCount}),
      BoolField("randomType", &BossProperties::randomType),
      IntField("damagePoints", &BossProperties::damagePoints, {1, BossProperties::kMaxDamagePoints}),
      FloatField("spinSpeedFactor", &BossProperties::spinSpeedFactor, Positive(BossProperties::kMaxSpinSpeedFactor)),
  };
  return fields;
}

const Fields<LevelProperties>& LevelFields() {
  static const Fields<LevelProperties> fields = {
      FloatField("levelRiseUpSpeed", &LevelProperties::levelRiseUpSpeed, Positive(LevelProperties::kMaxRiseUpSpeed)),
      BoolField("isBossLevel", &LevelProperties::isBossLevel),
      RecordField("bossProperties", &LevelProperties::bossProperties, &BossFields),
      IntField("powerIncrease_SR", &LevelProperties::powerIncrease_SR, {0, LevelProperties::kMaxSpawnRate}),
      IntField("powerDecrease_SR", &LevelProperties::powerDecrease_SR, {0, LevelProperties::kMaxSpawnRate}),
      ListField("numberOfWaves", &LevelProperties::numberOfWaves, &WaveFields),
  };
  return fields;
}

// ---------------------------------------------------------------------------------------------------------------
// Rules across fields. A table the loader accepted is kept in the content cache (LevelDataCache), keyed by the
// records' limits: a rule changed here must raise its layout revision, or a table kept before would still be read.

void CheckStages(const LevelProperties& level) {
  const std::vector<Waves>& waves = level.numberOfWaves;
  if (waves.size() < LevelProperties::kStageCount) {
    Fail("numberOfWaves", "expected at least " + std::to_string(LevelProperties::kStageCount) + " waves, got " +
                              std::to_string(waves.size()));
  }
  // Finish lines are absolute world z, so each must lie beyond the one before.
  for (std::size_t k = 1; k < waves.size(); ++k) {
    if (waves[k].totalWaveLength <= waves[k - 1].totalWaveLength) {
      Fail(Member(Element("numberOfWaves", k), "totalWaveLength"),
           "expected a finish line beyond the previous one (" + std::to_string(waves[k - 1].totalWaveLength) +
               "), got " + std::to_string(waves[k].totalWaveLength));
    }
  }
}

LevelProperties ReadLevel(const Json& value, int number) {
  LevelProperties level;
  try {
    ReadRecord(value, "", LevelFields(), level);
    CheckStages(level);
    // Level 1 runs the tutorial of the level scene.
    if (number == 1 && level.isBossLevel) Fail("isBossLevel", "level 1 cannot be a boss level");
  } catch (Fault& fault) {
    fault.record = number;
    throw;
  }
  return level;
}

std::vector<LevelProperties> ReadLevels(const Json& value, const std::string& path) {
  if (!value.is_array()) Fail(path, "expected an array, got " + Describe(value));
  if (value.size() != LevelData::kLevelCount) {
    Fail(path, "expected " + std::to_string(LevelData::kLevelCount) + " levels, got " + std::to_string(value.size()));
  }
  std::vector<LevelProperties> levels;
  levels.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) levels.push_back(ReadLevel(value[i], static_cast<int>(i) + 1));
  return levels;
}

const Fields<LevelData>& TableFields() {
  static const Fields<LevelData> fields = {
      {"levelNumber",
       [](const Json& v, const std::string& path, LevelData& data) { data.levelNumber = ReadLevels(v, path); }},
  };
  return fields;
}

LevelDataLoader::Result Failure(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

std::string LevelDataLoader::DefaultPath() { return GameContent::File("levels.json"); }

LevelDataLoader::Result LevelDataLoader::LoadFile(const std::string& path) {
  std::string text;
  if (std::string error = ReadWholeFile(path, text); !error.empty()) return Failure(std::move(error));
  return LoadText(text, path);
}

LevelDataLoader::Result LevelDataLoader::LoadFile(const std::string& path, const eng::ContentCache& cache) {
  std::string text;
  if (std::string error = ReadWholeFile(path, text); !error.empty()) return Failure(std::move(error));
  const std::uint64_t key = LevelDataCache::KeyOf(text);
  if (std::optional<std::vector<std::byte>> kept = cache.Load(LevelDataCache::kEntryName, key)) {
    if (std::optional<LevelData> table = LevelDataCache::Decode(*kept)) return {std::move(table), ""};
  }
  Result result = LoadText(text, path);
  if (result.levelData) cache.Store(LevelDataCache::kEntryName, key, LevelDataCache::Encode(*result.levelData));
  return result;
}

LevelDataLoader::Result LevelDataLoader::LoadText(std::string_view text, const std::string& fileName) {
  LevelData data;
  std::string error = ParseAndRead(text, fileName, "levelNumber", "level",
                                   [&data](const Json& root) { ReadRecord(root, "", TableFields(), data); });
  if (!error.empty()) return Failure(std::move(error));
  return {std::move(data), ""};
}

}  // namespace game
