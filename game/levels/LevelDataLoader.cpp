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

#include "game/foundation/GameContent.h"
#include "game/levels/LevelPickupPools.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// The first fault found; thrown to stop the reading there.
struct Fault {
  std::string path;
  std::string what;
  int level = 0;  // 0 outside the level records
};

[[noreturn]] void Fail(std::string path, std::string what) { throw Fault{std::move(path), std::move(what)}; }

std::string Member(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string Element(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

std::string Quote(std::string_view text) { return Json(std::string(text)).dump(); }

// A value as it shows after "got": scalars as written (long texts cut short), containers by kind.
std::string Describe(const Json& value) {
  constexpr std::size_t kLongest = 60;
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  const std::string text = value.dump();
  return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

std::string FormatNumber(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// ---------------------------------------------------------------------------------------------------------------
// Scalars

struct FloatRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool minExclusive = false;
};

constexpr FloatRange kAnyFloat{};
constexpr FloatRange kNotNegative{0.0, std::numeric_limits<double>::infinity(), false};

constexpr FloatRange Positive(double max = std::numeric_limits<double>::infinity()) { return {0.0, max, true}; }

std::string RangeText(const FloatRange& range) {
  const bool bounded = range.max != std::numeric_limits<double>::infinity();
  if (range.minExclusive) {
    return "above " + FormatNumber(range.min) + (bounded ? " and at most " + FormatNumber(range.max) : "");
  }
  if (bounded) return "from " + FormatNumber(range.min) + " to " + FormatNumber(range.max);
  return "of at least " + FormatNumber(range.min);
}

float ReadFloat(const Json& value, const std::string& path, const FloatRange& range) {
  if (!value.is_number()) Fail(path, "expected a number, got " + Describe(value));
  const double number = value.get<double>();
  const bool tooLow = range.minExclusive ? number <= range.min : number < range.min;
  if (tooLow || number > range.max) Fail(path, "expected a number " + RangeText(range) + ", got " + Describe(value));
  if (std::fabs(number) > std::numeric_limits<float>::max()) {
    Fail(path, "expected a number within float range, got " + Describe(value));
  }
  return static_cast<float>(number);
}

struct IntRange {
  std::int64_t min = std::numeric_limits<std::int32_t>::min();
  std::int64_t max = std::numeric_limits<std::int32_t>::max();
};

constexpr IntRange AtLeast(std::int64_t min) { return {min, std::numeric_limits<std::int32_t>::max()}; }

std::string RangeText(const IntRange& range) {
  if (range.max == std::numeric_limits<std::int32_t>::max()) return "of at least " + std::to_string(range.min);
  return "from " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

std::int32_t ReadInt(const Json& value, const std::string& path, const IntRange& range) {
  if (!value.is_number_integer()) Fail(path, "expected an integer, got " + Describe(value));
  const bool huge = value.is_number_unsigned() &&
                    value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::int64_t number = huge ? std::numeric_limits<std::int64_t>::max() : value.get<std::int64_t>();
  if (number < range.min || number > range.max) {
    Fail(path, "expected an integer " + RangeText(range) + ", got " + Describe(value));
  }
  return static_cast<std::int32_t>(number);
}

bool ReadBool(const Json& value, const std::string& path) {
  if (!value.is_boolean()) Fail(path, "expected true or false, got " + Describe(value));
  return value.get<bool>();
}

template <class E, std::size_t N>
E ReadEnum(const Json& value, const std::string& path, const std::array<std::string_view, N>& names,
           std::string_view typeName) {
  if (!value.is_string()) Fail(path, "expected a name of " + std::string(typeName) + ", got " + Describe(value));
  const std::string& text = value.get_ref<const std::string&>();
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == text) return static_cast<E>(i);
  }
  std::string known;
  for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
  Fail(path, "unknown " + std::string(typeName) + " " + Describe(value) + " (known: " + known + ")");
}

// ---------------------------------------------------------------------------------------------------------------
// Records: each is read through a table of its fields, in declared order.

template <class R>
struct Field {
  std::string_view name;
  std::function<void(const Json&, const std::string&, R&)> read;
};

template <class R>
using Fields = std::vector<Field<R>>;

template <class R>
void ReadRecord(const Json& value, const std::string& path, const Fields<R>& fields, R& record) {
  if (!value.is_object()) Fail(path, "expected an object, got " + Describe(value));
  for (auto it = value.begin(); it != value.end(); ++it) {
    const auto known = [&it](const Field<R>& field) { return field.name == it.key(); };
    if (std::none_of(fields.begin(), fields.end(), known)) Fail(path, "unknown field " + Quote(it.key()));
  }
  for (const Field<R>& field : fields) {
    const auto member = value.find(std::string(field.name));
    if (member == value.end()) Fail(path, "missing field " + Quote(field.name));
    field.read(*member, Member(path, field.name), record);
  }
}

template <class R>
Field<R> FloatField(std::string_view name, float R::*member, FloatRange range) {
  return {name,
          [member, range](const Json& v, const std::string& path, R& r) { r.*member = ReadFloat(v, path, range); }};
}

template <class R>
Field<R> IntField(std::string_view name, std::int32_t R::*member, IntRange range) {
  return {name, [member, range](const Json& v, const std::string& path, R& r) { r.*member = ReadInt(v, path, range); }};
}

template <class R>
Field<R> BoolField(std::string_view name, bool R::*member) {
  return {name, [member](const Json& v, const std::string& path, R& r) { r.*member = ReadBool(v, path); }};
}

template <class R, class E, std::size_t N>
Field<R> EnumField(std::string_view name, E R::*member, const std::array<std::string_view, N>& names,
                   std::string_view typeName) {
  return {name, [member, &names, typeName](const Json& v, const std::string& path, R& r) {
            r.*member = ReadEnum<E>(v, path, names, typeName);
          }};
}

template <class R, class S>
Field<R> RecordField(std::string_view name, S R::*member, const Fields<S>& (*fields)()) {
  return {name,
          [member, fields](const Json& v, const std::string& path, R& r) { ReadRecord(v, path, fields(), r.*member); }};
}

template <class S>
std::vector<S> ReadList(const Json& value, const std::string& path, const Fields<S>& fields, int most) {
  if (!value.is_array()) Fail(path, "expected an array, got " + Describe(value));
  if (value.size() > static_cast<std::size_t>(most)) {
    Fail(path, "expected at most " + std::to_string(most) + " entries (the level scene's pool), got " +
                   std::to_string(value.size()));
  }
  std::vector<S> items(value.size());
  for (std::size_t i = 0; i < items.size(); ++i) ReadRecord(value[i], Element(path, i), fields, items[i]);
  return items;
}

// A list of at most `most` records.
template <class R, class S>
Field<R> ListField(std::string_view name, std::vector<S> R::*member, const Fields<S>& (*fields)(),
                   int most = std::numeric_limits<int>::max()) {
  return {name, [member, fields, most](const Json& v, const std::string& path, R& r) {
            r.*member = ReadList(v, path, fields(), most);
          }};
}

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
// Rules across fields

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
    fault.level = number;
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

// ---------------------------------------------------------------------------------------------------------------
// Doubled keys: the parser keeps the last of two equal keys, so it is watched while parsing. The watch also knows
// where the parser is, to name the field of a number the library cannot hold (1e400).

class DuplicateKeyWatch {
 public:
  bool Observe(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        CountElement();
        frames_.push_back({event == Json::parse_event_t::array_start, {}, {}, 0});
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        frames_.pop_back();
        break;
      case Json::parse_event_t::key:
        OnKey(parsed.get<std::string>());
        break;
      case Json::parse_event_t::value:
        CountElement();
        break;
    }
    return true;
  }

  const std::optional<Fault>& duplicate() const { return duplicate_; }

  // The fault at the value the parser was reading when it gave up; that value was not counted yet.
  Fault FaultAtValue(std::string what) const {
    Fault fault = FaultHere(std::move(what));
    if (frames_.empty()) return fault;
    const Frame& inner = frames_.back();
    if (frames_.size() == 2 && frames_[0].key == "levelNumber" && inner.isArray) {
      fault.level = static_cast<int>(inner.count) + 1;  // a level entry itself
      fault.path.clear();
    } else {
      fault.path = inner.isArray ? Element(fault.path, inner.count) : Member(fault.path, inner.key);
    }
    return fault;
  }

 private:
  struct Frame {
    bool isArray;
    std::string key;             // of objects: the key being read
    std::set<std::string> keys;  // of objects: keys seen so far
    std::size_t count;           // of arrays: elements started so far
  };

  void CountElement() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().count;
  }

  void OnKey(const std::string& key) {
    Frame& frame = frames_.back();
    frame.key = key;
    if (!frame.keys.insert(key).second && !duplicate_) duplicate_ = FaultHere("duplicate field " + Quote(key));
  }

  // The fault at the innermost open object, with the level named as the loader names it.
  Fault FaultHere(std::string what) const {
    Fault fault{"", std::move(what), 0};
    std::size_t first = 0;
    if (frames_.size() > 2 && frames_[0].key == "levelNumber" && frames_[1].isArray) {
      fault.level = static_cast<int>(frames_[1].count);
      first = 2;
    }
    for (std::size_t i = first; i + 1 < frames_.size(); ++i) {
      const Frame& frame = frames_[i];
      fault.path = frame.isArray ? Element(fault.path, frame.count - 1) : Member(fault.path, frame.key);
    }
    return fault;
  }

  std::vector<Frame> frames_;
  std::optional<Fault> duplicate_;
};

// ---------------------------------------------------------------------------------------------------------------

std::string Format(const std::string& fileName, const Fault& fault) {
  std::string line = fileName + ": ";
  if (fault.level > 0) line += "level " + std::to_string(fault.level) + ": ";
  if (!fault.path.empty()) line += fault.path + ": ";
  return line + fault.what;
}

// "[json.exception.parse_error.101] parse error at line 3, column 7: ..." becomes "at line 3, column 7: ...".
std::string ParseErrorText(const Json::parse_error& error) {
  const std::string what = error.what();
  constexpr std::string_view kLead = "parse error ";
  const std::size_t lead = what.find(kLead);
  const std::string detail = lead == std::string::npos ? what : what.substr(lead + kLead.size());
  return "malformed JSON (byte " + std::to_string(error.byte) + ") " + detail;
}

// "[json.exception.out_of_range.406] number overflow parsing '1e400'" becomes the number as written.
std::string LibraryErrorText(const Json::exception& error) {
  const std::string what = error.what();
  constexpr std::string_view kOverflow = "number overflow parsing '";
  if (const std::size_t at = what.find(kOverflow); at != std::string::npos) {
    const std::size_t start = at + kOverflow.size();
    const std::size_t end = what.find('\'', start);
    return "expected a number within float range, got " + what.substr(start, end - start);
  }
  const std::size_t close = what.find("] ");
  return "cannot be read: " + (close == std::string::npos ? what : what.substr(close + 2));
}

LevelDataLoader::Result Failure(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

std::string LevelDataLoader::DefaultPath() { return GameContent::File("levels.json"); }

LevelDataLoader::Result LevelDataLoader::LoadFile(const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return Failure(path + ": no such file");
  if (std::filesystem::is_directory(path, ignored)) return Failure(path + ": is a directory, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return Failure(path + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Failure(path + ": cannot be read");
  return LoadText(text.str(), path);
}

LevelDataLoader::Result LevelDataLoader::LoadText(std::string_view text, const std::string& fileName) {
  DuplicateKeyWatch watch;
  Json root;
  try {
    root = Json::parse(text.begin(), text.end(), [&watch](int /*depth*/, Json::parse_event_t event, Json& parsed) {
      return watch.Observe(event, parsed);
    });
  } catch (const Json::parse_error& error) {
    return Failure(fileName + ": " + ParseErrorText(error));
  } catch (const Json::exception& error) {
    return Failure(Format(fileName, watch.FaultAtValue(LibraryErrorText(error))));
  }
  if (watch.duplicate()) return Failure(Format(fileName, *watch.duplicate()));
  try {
    LevelData data;
    ReadRecord(root, "", TableFields(), data);
    return {std::move(data), ""};
  } catch (const Fault& fault) {
    return Failure(Format(fileName, fault));
  } catch (const Json::exception& error) {
    return Failure(fileName + ": " + LibraryErrorText(error));
  }
}

}  // namespace game
