/*
 * Reads and writes preferences through the engine's store, passing each key's name and default on
 * to it. Get checks numbers against the key's range and corrects only the returned value, so the
 * store keeps what it held. Corrections are logged once per key and value, remembered in one set
 * that integer and float keys share.
 */
#include "game/foundation/Prefs.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/platform/PreferenceStore.h"

namespace game {
namespace {

// The (key, value) pairs already reported this run; reset with the other run statics.
class ReportedOutOfRange final : public eng::StaticSlot {
 public:
  ReportedOutOfRange() : StaticSlot("Prefs.reportedOutOfRange") {}

  // emplace inserts and tells whether the pair was new, so the check and the record are one step.
  bool FirstTime(std::string_view key, double value) { return seen_.emplace(std::string(key), value).second; }
  void Reset() override { seen_.clear(); }
  bool Dumped() const override { return false; }

 private:
  std::set<std::pair<std::string, double>> seen_;
};

ReportedOutOfRange& Reported() {
  static ReportedOutOfRange reported;
  return reported;
}

}  // namespace

eng::PreferenceStore& Prefs::Store() {
  eng::Engine& engine = eng::Engine::Current();
  if (eng::PreferenceStore* store = engine.GetService<eng::PreferenceStore>()) return *store;
  eng::Log::Diagnostic("no preference store is set; preferences live in memory for this run");
  std::shared_ptr<eng::PreferenceStore> fallback = eng::PreferenceStore::OpenInMemory();
  // The local pointer ends with this call, so the returned reference relies on the engine holding
  // the store. Later calls find it as the service and do not log again.
  engine.SetService<eng::PreferenceStore>(fallback);
  return *fallback;
}

int Prefs::Get(const IntKey& key) {
  const int stored = Store().GetInt(std::string(key.name()), key.readDefault());
  if (stored >= key.lowest() && stored <= key.highest()) return stored;
  // A stored kTotalDiamonds of -5 is clamped to 0, while a kUserControl of 7 reads as its default
  // 0, not as the nearest end 1.
  const int used = key.outOfRange() == IntKey::OutOfRange::Clamp ? std::clamp(stored, key.lowest(), key.highest())
                                                                 : key.readDefault();
  ReportOutOfRange(key.name(), stored, key.lowest(), key.highest(), used);
  return used;
}

void Prefs::ReportOutOfRange(std::string_view key, int stored, int lowest, int highest, int used) {
  if (!Reported().FirstTime(key, stored)) return;
  eng::Log::Diagnostic("stored " + std::string(key) + " " + std::to_string(stored) + " is out of range " +
                       std::to_string(lowest) + ".." + std::to_string(highest) + "; using " + std::to_string(used));
}

float Prefs::Get(const FloatKey& key) {
  const float stored = Store().GetFloat(std::string(key.name()), key.readDefault());
  // NaN fails both comparisons and so goes on to the correction below.
  if (stored >= key.lowest() && stored <= key.highest()) return stored;
  const float used = std::isnan(stored) ? key.readDefault() : std::clamp(stored, key.lowest(), key.highest());
  // NaN would break the set's ordering, since it is neither less nor greater than any number. Zero
  // takes its place: it lies within the range of both float keys, so no other report of theirs
  // uses it.
  if (Reported().FirstTime(key.name(), std::isnan(stored) ? -0.0 : static_cast<double>(stored))) {
    std::ostringstream line;
    line << "stored " << key.name() << " " << stored << " is out of range " << key.lowest() << ".." << key.highest()
         << "; using " << used;
    eng::Log::Diagnostic(line.str());
  }
  return used;
}

std::string Prefs::Get(const StringKey& key) {
  return Store().GetString(std::string(key.name()), std::string(key.readDefault()));
}

bool Prefs::SetInt(const IntKey& key, int value) { return Store().SetInt(std::string(key.name()), value); }

bool Prefs::SetFloat(const FloatKey& key, float value) { return Store().SetFloat(std::string(key.name()), value); }

bool Prefs::SetString(const StringKey& key, std::string_view value) {
  return Store().SetString(std::string(key.name()), std::string(value));
}

bool Prefs::HasKey(std::string_view name) { return Store().HasKey(std::string(name)); }

}  // namespace game
