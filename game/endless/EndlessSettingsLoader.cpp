// Endless content format (data/endless.json): one object with the fields of EndlessSettings; spawnRates is an
// object of the eight rates; endlessModeIntervals a list of interval records. Faults inside an interval are
// named by its number counted from 1 ("interval 3"), paths inside it as in the file.

#include "game/endless/EndlessSettingsLoader.h"

#include <utility>

#include "game/foundation/GameContent.h"
#include "game/foundation/JsonRecords.h"

namespace game {
namespace {

using namespace json_records;  // NOLINT(google-build-using-namespace): the reader's vocabulary

// Rates are per 20 seconds, so 20 allows one pickup of a kind per second.
constexpr std::int32_t kMostSpawnRate = 20;
constexpr double kFastestRise = 5.0;
constexpr double kMostEnemiesPerSecond = 10.0;

// The table is built on the first call and reused. A new rate needs an entry here as well as a
// member in the struct, or the file cannot set it.
const Fields<EndlessSpawnRates>& RateFields() {
  using R = EndlessSpawnRates;
  static const Fields<R> fields = {
      IntField("powerIncrease_sr", &R::powerIncrease_sr, {0, kMostSpawnRate}),
      IntField("powerDecrease_sr", &R::powerDecrease_sr, {0, kMostSpawnRate}),
      IntField("powerBooster_sr", &R::powerBooster_sr, {0, kMostSpawnRate}),
      IntField("waveBooster_sr", &R::waveBooster_sr, {0, kMostSpawnRate}),
      IntField("bombPickUp_sr", &R::bombPickUp_sr, {0, kMostSpawnRate}),
      IntField("timeBombPickUp_sr", &R::timeBombPickUp_sr, {0, kMostSpawnRate}),
      IntField("blackHolePickUp_sr", &R::blackHolePickUp_sr, {0, kMostSpawnRate}),
      IntField("diamondPickUp_sr", &R::diamondPickUp_sr, {0, kMostSpawnRate}),
  };
  return fields;
}

// An interval is at least 1 long, so the depth that ends it lies beyond the one where it began.
// npcMaxSpeed may not go below kSlowestEnemy, because walking speeds are drawn from that value up
// to npcMaxSpeed.
const Fields<Interval>& IntervalFields() {
  static const Fields<Interval> fields = {
      IntField("intervalTime", &Interval::intervalTime, AtLeast(1)),
      IntField("availableEnemy", &Interval::availableEnemy, {1, EndlessSettings::kMostEnemyKinds}),
      BoolField("includeAllPreviousEnemies", &Interval::includeAllPreviousEnemies),
      IntField("npcRotationType", &Interval::npcRotationType, {1, EndlessSettings::kMostRotationKinds}),
      BoolField("haveRandomRotationType", &Interval::haveRandomRotationType),
      FloatField("npcMaxSpeed", &Interval::npcMaxSpeed, {EndlessSettings::kSlowestEnemy, 20.0, false}),
  };
  return fields;
}

// Keeps the order of the file: the position in the returned list, counted from 0, is the number
// that currentInterval refers to.
std::vector<Interval> ReadIntervals(const Json& value, const std::string& path) {
  if (!value.is_array()) Fail(path, "expected an array, got " + Describe(value));
  if (value.empty()) Fail(path, "expected at least 1 interval, got none");
  std::vector<Interval> intervals(value.size());
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    try {
      // The path starts empty because the interval is named by the fault's record number instead.
      ReadRecord(value[i], "", IntervalFields(), intervals[i]);
    } catch (Fault& fault) {
      // The fault is caught by reference and thrown on with its number added: a fault at index 2
      // is reported for interval 3.
      fault.record = static_cast<int>(i) + 1;
      throw;
    }
  }
  return intervals;
}

// The nested rates reuse RateFields, while the intervals go through ReadIntervals, which also
// numbers their faults. The hint list takes a minimum of 1.
const Fields<EndlessSettings>& SettingsFields() {
  using S = EndlessSettings;
  static const Fields<S> fields = {
      FloatField("riseUpSpeed", &S::riseUpSpeed, Positive(kFastestRise)),
      FloatField("enemySpawnRate", &S::enemySpawnRate, Positive(kMostEnemiesPerSecond)),
      RecordField("spawnRates", &S::spawnRates, &RateFields),
      IntField("currentInterval", &S::currentInterval, AtLeast(-1)),
      IntField("currentIntervalCompletionTimeLimit", &S::currentIntervalCompletionTimeLimit, AtLeast(0)),
      BoolField("canCheckIntervalTime", &S::canCheckIntervalTime),
      {"endlessModeIntervals",
       [](const Json& v, const std::string& path, S& s) { s.endlessModeIntervals = ReadIntervals(v, path); }},
      TextListField("allRandomHints", &S::allRandomHints, 1),
  };
  return fields;
}

// The run steps to currentInterval + 1 while canCheckIntervalTime holds, so that one must exist; without
// checks the interval in force must be one of the list.
void CheckStart(const EndlessSettings& settings) {
  const int count = static_cast<int>(settings.endlessModeIntervals.size());
  // With 5 intervals and checks on, -1 to 3 are accepted, since 3 still steps to the last one, 4;
  // with checks off, 0 to 4. A single interval with checks on leaves only -1, and an empty list
  // accepts nothing.
  const int highest = settings.canCheckIntervalTime ? count - 2 : count - 1;
  const int lowest = settings.canCheckIntervalTime ? -1 : 0;
  if (settings.currentInterval < lowest || settings.currentInterval > highest) {
    Fail("currentInterval", "expected an interval from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                                " for " + std::to_string(count) + " intervals" +
                                (settings.canCheckIntervalTime ? " with a further one to start" : "") + ", got " +
                                std::to_string(settings.currentInterval));
  }
}

EndlessSettingsLoader::Result Failure(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

std::string EndlessSettingsLoader::DefaultPath() { return GameContent::File("endless.json"); }

// The path is also the source name in later error lines. A file that can't be read ends here with
// the reader's message.
EndlessSettingsLoader::Result EndlessSettingsLoader::LoadFile(const std::string& path) {
  std::string text;
  if (std::string error = ReadWholeFile(path, text); !error.empty()) return Failure(std::move(error));
  return LoadText(text, path);
}

// The settings are filled in place through the captured reference and handed out only if the error
// stays empty, so a half-read object is not returned.
EndlessSettingsLoader::Result EndlessSettingsLoader::LoadText(std::string_view text, const std::string& fileName) {
  EndlessSettings settings;
  std::string error = ParseAndRead(text, fileName, "endlessModeIntervals", "interval", [&settings](const Json& root) {
    ReadRecord(root, "", SettingsFields(), settings);
    // Has to follow ReadRecord, because it compares the start value with the number of intervals
    // and the check flag, which may stand anywhere in the file.
    CheckStart(settings);
  });
  if (!error.empty()) return Failure(std::move(error));
  return {std::move(settings), ""};
}

}  // namespace game
