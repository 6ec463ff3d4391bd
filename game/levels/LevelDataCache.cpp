// Layout of an entry: every number little-endian; an int32 as 4 bytes, a float as the 4 bytes of its bits, a bool
// as one byte 0 or 1, a vector as three floats, a list as a uint32 count and its records; records field by field in
// the order of their structs. The entry ends exactly after the last level.

#include "game/levels/LevelDataCache.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/ContentCache.h"
#include "game/levels/LevelPickupPools.h"

namespace game {
namespace {

// Raise when the layout or a rule of the JSON loader changes in a way its limits below do not show.
constexpr int kLayoutRevision = 1;

// Closes each name with a comma and the list with a semicolon, so a renamed, added or moved name
// gives another text. Order counts too, because an entry stores enumerations as numbers while the
// JSON names them.
template <std::size_t N>
void AddNames(std::string& text, const std::array<std::string_view, N>& names) {
  for (std::string_view name : names) {
    text.append(name);
    text.push_back(',');
  }
  text.push_back(';');
}

// Everything besides the JSON text that decides whether the loader accepts a table and what it reads.
std::string RulesFingerprint() {
  std::string text = "layout " + std::to_string(kLayoutRevision);
  // std::to_string prints a double with six decimals, so a limit of 60 is added as a space and
  // 60.000000.
  const auto add = [&text](double value) {
    text.push_back(' ');
    text.append(std::to_string(value));
  };
  // A limit that the loader or the Read functions below apply belongs in this list: when it
  // changes, the key changes with it and the JSON is parsed and validated again.
  for (double limit : {double{LevelData::kLevelCount}, double{LevelProperties::kStageCount},
                       double{LevelProperties::kMaxRiseUpSpeed}, double{LevelProperties::kMaxSpawnRate},
                       double{BossProperties::kBossKindCount}, double{BossProperties::kMaxDamagePoints},
                       double{BossProperties::kMaxSpinSpeedFactor}, double{NPC::kChainSizeCount},
                       double{NPC::kMaxHeaderObjs}, double{NPC::kHeaderTypeCount}, double{NPC::kRestPostureCount},
                       double{PowerBooster::kTypeCount}, double{PowerBooster::kWidthCount},
                       double{WaveBooster::kTypeCount}, double{WaveBooster::kWidthCount},
                       double{BombPickUp::kTypeCount}, double{BombPickUp::kWidthCount},
                       double{TimeBombPickUpType1::kMaxExplodeTime}, double{TimeBombPickUpType1::kOrbitClassCount},
                       double{TimeBombPickUpType2::kMaxExplodeTime}, double{TimeBombPickUpType2::kOrbitClassCount},
                       double{LevelPickupPools::kEnemies}, double{LevelPickupPools::kPowerBoosters},
                       double{LevelPickupPools::kWaveBoosters}, double{LevelPickupPools::kBombs},
                       double{LevelPickupPools::kDigitTimeBombs}, double{LevelPickupPools::kNeedleTimeBombs},
                       double{LevelPickupPools::kBlackHoles}}) {
    add(limit);
  }
  AddNames(text, kMovementTypeNames);
  AddNames(text, kRotationTypeNames);
  AddNames(text, kRotationDirectionNames);
  AddNames(text, kNPCTypeNames);
  return text;
}

// Appends values to one growing buffer and checks none of them. Take moves the buffer out, so it
// is the last call on a Writer.
class Writer {
 public:
  void Int(std::int32_t value) { Word(static_cast<std::uint32_t>(value)); }
  // Storing the bits instead of digits gives back exactly the same float.
  void Float(float value) { Word(std::bit_cast<std::uint32_t>(value)); }
  void Bool(bool value) { bytes_.push_back(std::byte{value ? std::uint8_t{1} : std::uint8_t{0}}); }
  void Vector(const glm::vec3& value) {
    Float(value.x);
    Float(value.y);
    Float(value.z);
  }
  void Count(std::size_t count) { Word(static_cast<std::uint32_t>(count)); }
  template <class E>
  void Enum(E value) {
    // Reader::Enum accepts 0 up to the number of names less one, so an enumerator outside that
    // range would make Decode refuse the entry.
    Int(static_cast<std::int32_t>(value));
  }
  std::vector<std::byte> Take() { return std::move(bytes_); }

 private:
  void Word(std::uint32_t value) {
    // Shifting puts the lowest byte first whatever the machine's own byte order: 60 becomes 3C 00
    // 00 00.
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::byte>((value >> shift) & 0xFFu));
  }

  std::vector<std::byte> bytes_;
};

// Reads what Writer wrote; the first value out of place or past the end marks the whole entry bad, and every
// later read then gives a harmless default.
class Reader {
 public:
  // Keeps a reference and no copy, so the bytes must outlive the Reader.
  explicit Reader(const std::vector<std::byte>& bytes) : bytes_(bytes) {}

  bool good() const { return good_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  void Require(bool condition) {
    // Nothing sets good_ back to true, so a caller can read a whole table and test good() once at
    // the end.
    if (!condition) good_ = false;
  }

  // Both bounds are inclusive. After a failure the result is min, so a field with the range 1..N
  // still gets a value within it while the remaining reads run through.
  std::int32_t Int(std::int64_t min = std::numeric_limits<std::int32_t>::min(),
                   std::int64_t max = std::numeric_limits<std::int32_t>::max()) {
    const auto value = static_cast<std::int32_t>(Word());
    Require(value >= min && value <= max);
    return good_ ? value : static_cast<std::int32_t>(min);
  }
  float Float() {
    const float value = std::bit_cast<float>(Word());
    // Some bit patterns spell infinity or NaN, which would spread through every sum made with
    // them.
    Require(std::isfinite(value));
    return good_ ? value : 0.0f;
  }
  bool Bool() {
    if (!Has(1)) return false;
    const auto value = std::to_integer<std::uint8_t>(bytes_[at_++]);
    // Writer puts out only 0 or 1, so another value means damaged bytes or reads out of step with
    // the writes.
    Require(value <= 1);
    return value == 1;
  }
  glm::vec3 Vector() {
    const float x = Float();
    const float y = Float();
    const float z = Float();
    return {x, y, z};
  }
  // A list length of at most `most`, and no longer than the bytes left could hold.
  std::size_t Count(std::size_t most) {
    const std::uint32_t count = Word();
    // Every record takes more than one byte, so a count above the number of bytes left cannot be
    // right: with 10 bytes left, 11 is refused. Without this test a damaged count could make
    // ReadList resize to billions of records.
    Require(count <= most && count <= bytes_.size() - at_);
    return good_ ? count : 0;
  }
  template <class E, std::size_t N>
  E Enum(const std::array<std::string_view, N>& names) {
    // The range check comes before the cast, so the result has an entry in `names` even after a
    // failed read, which gives 0.
    return static_cast<E>(Int(0, static_cast<std::int64_t>(names.size()) - 1));
  }

 private:
  bool Has(std::size_t count) {
    // Each advance of at_ is preceded by this check, so at_ stays within the size and the unsigned
    // subtraction cannot wrap. Once good_ is false no more bytes are consumed.
    Require(good_ && bytes_.size() - at_ >= count);
    return good_;
  }
  std::uint32_t Word() {
    if (!Has(4)) return 0;
    std::uint32_t value = 0;
    // Mirrors Writer::Word: the bytes 2C 01 00 00 give 0x2C + 0x01 * 256 = 300.
    for (int shift = 0; shift < 32; shift += 8) value |= std::to_integer<std::uint32_t>(bytes_[at_++]) << shift;
    return value;
  }

  const std::vector<std::byte>& bytes_;
  std::size_t at_ = 0;
  bool good_ = true;
};

// ---------------------------------------------------------------------------------------------------------------
// Records, field by field

void Write(Writer& out, const NPC& npc) {
  out.Float(npc.activationDelayTime);
  out.Vector(npc.initialPosition);
  out.Enum(npc.movementType);
  out.Float(npc.diagonalAngle);
  out.Float(npc.movementSpeed);
  out.Int(npc.restRotationPosture);
  out.Enum(npc.rotationType);
  out.Float(npc.rotationSpeed);
  out.Enum(npc.rotationDirection);
  out.Bool(npc.haveRandomRotationDirection);
  out.Enum(npc.npcType);
  out.Int(npc.npcSize);
  out.Int(npc.noOfHeaderObjs);
  out.Int(npc.headerType);
  out.Int(npc.header_RotSpeed);
}

// An entry holds no field names, so this must follow the order of the matching Write exactly. A
// new field goes into both at the same place, with kLayoutRevision raised. A record takes 65
// bytes, sixteen values of 4 bytes and one bool, and a single skipped field would shift everything
// after it. The integer ranges repeat those of the JSON loader.
void Read(Reader& in, NPC& npc) {
  npc.activationDelayTime = in.Float();
  npc.initialPosition = in.Vector();
  npc.movementType = in.Enum<MovementType>(kMovementTypeNames);
  npc.diagonalAngle = in.Float();
  npc.movementSpeed = in.Float();
  npc.restRotationPosture = in.Int(1, NPC::kRestPostureCount);
  npc.rotationType = in.Enum<RotationType>(kRotationTypeNames);
  npc.rotationSpeed = in.Float();
  npc.rotationDirection = in.Enum<RotationDirection>(kRotationDirectionNames);
  npc.haveRandomRotationDirection = in.Bool();
  npc.npcType = in.Enum<NPCType>(kNPCTypeNames);
  npc.npcSize = in.Int(1, NPC::kChainSizeCount);
  npc.noOfHeaderObjs = in.Int(1, NPC::kMaxHeaderObjs);
  npc.headerType = in.Int(1, NPC::kHeaderTypeCount);
  npc.header_RotSpeed = in.Int(0);
}

// Power boosters, wave boosters and bombs share their shape: a place, a width, a type and whether each is random.
template <class P>
void WritePickup(Writer& out, const P& pickup, std::int32_t P::*type, bool P::*randomType) {
  // The three kinds use the same names for these shared fields; only the type and its random flag
  // are named differently, so those two come in as member pointers.
  out.Vector(pickup.spawnPosition);
  out.Bool(pickup.haveRandomPosition);
  out.Int(pickup.boosterWidth);
  out.Int(pickup.*type);
  out.Bool(pickup.*randomType);
}

// The limits come from P, so each kind is held to its own widths and types although the code is
// shared.
template <class P>
void ReadPickup(Reader& in, P& pickup, std::int32_t P::*type, bool P::*randomType) {
  pickup.spawnPosition = in.Vector();
  pickup.haveRandomPosition = in.Bool();
  pickup.boosterWidth = in.Int(1, P::kWidthCount);
  pickup.*type = in.Int(1, P::kTypeCount);
  pickup.*randomType = in.Bool();
}

void Write(Writer& out, const PowerBooster& p) {
  WritePickup(out, p, &PowerBooster::powerBoosterType, &PowerBooster::haveRandomPowerBoosterType);
}
void Read(Reader& in, PowerBooster& p) {
  ReadPickup(in, p, &PowerBooster::powerBoosterType, &PowerBooster::haveRandomPowerBoosterType);
}
void Write(Writer& out, const WaveBooster& p) {
  WritePickup(out, p, &WaveBooster::waveBoosterType, &WaveBooster::haveRandomWaveBoosterType);
}
void Read(Reader& in, WaveBooster& p) {
  ReadPickup(in, p, &WaveBooster::waveBoosterType, &WaveBooster::haveRandomWaveBoosterType);
}
void Write(Writer& out, const BombPickUp& p) {
  WritePickup(out, p, &BombPickUp::bombBoosterType, &BombPickUp::haveRandomBombBoosterType);
}
void Read(Reader& in, BombPickUp& p) {
  ReadPickup(in, p, &BombPickUp::bombBoosterType, &BombPickUp::haveRandomBombBoosterType);
}

// Both kinds of time bomb use the same field names, so no member pointers are needed. A record
// takes 20 bytes: 12 for the position and 4 for each number.
template <class T>
void WriteTimeBomb(Writer& out, const T& bomb) {
  out.Vector(bomb.spawnPosition);
  out.Int(bomb.explodeTime);
  out.Int(bomb.orbitAreaSize);
}
template <class T>
void ReadTimeBomb(Reader& in, T& bomb) {
  bomb.spawnPosition = in.Vector();
  // Zero is a valid time here, while the orbit size starts at 1.
  bomb.explodeTime = in.Int(0, T::kMaxExplodeTime);
  bomb.orbitAreaSize = in.Int(1, T::kOrbitClassCount);
}
void Write(Writer& out, const TimeBombPickUpType1& b) { WriteTimeBomb(out, b); }
void Read(Reader& in, TimeBombPickUpType1& b) { ReadTimeBomb(in, b); }
void Write(Writer& out, const TimeBombPickUpType2& b) { WriteTimeBomb(out, b); }
void Read(Reader& in, TimeBombPickUpType2& b) { ReadTimeBomb(in, b); }

void Write(Writer& out, const BlackHolePickUp& b) {
  out.Vector(b.spawnPosition);
  out.Bool(b.haveRandomPosition);
}
void Read(Reader& in, BlackHolePickUp& b) {
  b.spawnPosition = in.Vector();
  b.haveRandomPosition = in.Bool();
}

// Writes the count first so that ReadList can size its vector before it reads. The overloads for
// Waves and LevelProperties stand further down; they are found through the Writer argument, whose
// unnamed namespace is searched when the template is instantiated. Those overloads call WriteList
// again for their own lists, which nests the table.
template <class S>
void WriteList(Writer& out, const std::vector<S>& items) {
  out.Count(items.size());
  for (const S& item : items) Write(out, item);
}

template <class S>
void ReadList(Reader& in, std::vector<S>& items, std::size_t most) {
  // A failed count gives 0 and so an empty list. When a record inside the list fails, the loop
  // still visits the rest, but they consume no bytes and get the defaults.
  items.resize(in.Count(most));
  for (S& item : items) Read(in, item);
}

void Write(Writer& out, const Waves& wave) {
  out.Int(wave.totalWaveLength);
  WriteList(out, wave.numberOfPowerBoosters);
  WriteList(out, wave.numberOfWaveBoosters);
  WriteList(out, wave.numberOfBombPickUps);
  WriteList(out, wave.type1NumberOfTimeBombPickUps);
  WriteList(out, wave.type2NumberOfTimeBombPickUps);
  WriteList(out, wave.numberOfBlackHolePickUps);
  out.Bool(wave.containsRandomEnemyType);
  WriteList(out, wave.numberOfEnemies);
}

// Each list is held to the pool of its own kind, as in the loader, so the order of the lists and
// the choice of pool must both match.
void Read(Reader& in, Waves& wave) {
  using Pools = LevelPickupPools;
  wave.totalWaveLength = in.Int(1);
  ReadList(in, wave.numberOfPowerBoosters, Pools::kPowerBoosters);
  ReadList(in, wave.numberOfWaveBoosters, Pools::kWaveBoosters);
  ReadList(in, wave.numberOfBombPickUps, Pools::kBombs);
  ReadList(in, wave.type1NumberOfTimeBombPickUps, Pools::kDigitTimeBombs);
  ReadList(in, wave.type2NumberOfTimeBombPickUps, Pools::kNeedleTimeBombs);
  ReadList(in, wave.numberOfBlackHolePickUps, Pools::kBlackHoles);
  wave.containsRandomEnemyType = in.Bool();
  ReadList(in, wave.numberOfEnemies, Pools::kEnemies);
}

void Write(Writer& out, const LevelProperties& level) {
  out.Float(level.levelRiseUpSpeed);
  out.Bool(level.isBossLevel);
  out.Int(level.bossProperties.bossType);
  out.Bool(level.bossProperties.randomType);
  out.Int(level.bossProperties.damagePoints);
  out.Float(level.bossProperties.spinSpeedFactor);
  out.Int(level.powerIncrease_SR);
  out.Int(level.powerDecrease_SR);
  WriteList(out, level.numberOfWaves);
}

void Read(Reader& in, LevelProperties& level) {
  level.levelRiseUpSpeed = in.Float();
  level.isBossLevel = in.Bool();
  level.bossProperties.bossType = in.Int(1, BossProperties::kBossKindCount);
  level.bossProperties.randomType = in.Bool();
  level.bossProperties.damagePoints = in.Int(1, BossProperties::kMaxDamagePoints);
  level.bossProperties.spinSpeedFactor = in.Float();
  level.powerIncrease_SR = in.Int(0, LevelProperties::kMaxSpawnRate);
  level.powerDecrease_SR = in.Int(0, LevelProperties::kMaxSpawnRate);
  // No pool bounds the number of waves, so the limit that counts is the one in Reader::Count, the
  // bytes left.
  ReadList(in, level.numberOfWaves, std::numeric_limits<std::uint32_t>::max());
  // ReadList checks only a maximum, so the loader's minimum number of waves needs a test of its
  // own.
  in.Require(level.numberOfWaves.size() >= LevelProperties::kStageCount);
}

}  // namespace

std::uint64_t LevelDataCache::KeyOf(std::string_view jsonText) {
  // The hash of the rules goes into the hash of the text, so a change to either one leads to
  // another key.
  return eng::ContentCache::HashWide(jsonText, eng::ContentCache::Hash(RulesFingerprint()));
}

// Expects a table the loader accepted. Nothing is checked here: a table of another length would be
// written out and then refused by Decode.
std::vector<std::byte> LevelDataCache::Encode(const LevelData& table) {
  Writer out;
  WriteList(out, table.levelNumber);
  return out.Take();
}

std::optional<LevelData> LevelDataCache::Decode(const std::vector<std::byte>& bytes) {
  Reader in(bytes);
  LevelData table;
  ReadList(in, table.levelNumber, LevelData::kLevelCount);
  // Each test catches a different case: good() a value out of range or an early end, AtEnd() bytes
  // left over after the last level, and the size a well-formed list of, say, 59 levels, which
  // passes the maximum of 60 given to ReadList.
  if (!in.good() || !in.AtEnd() || table.levelNumber.size() != LevelData::kLevelCount) return std::nullopt;
  return table;
}

}  // namespace game
