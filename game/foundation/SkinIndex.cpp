#include "game/foundation/SkinIndex.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/foundation/Prefs.h"

namespace game {
namespace {

// The (key, value) pairs already reported this run; reset with the other run statics.
class ReportedClamps final : public eng::StaticSlot {
 public:
  ReportedClamps() : StaticSlot("SkinIndex.reportedClamps") {}

  bool FirstTime(std::string_view key, int value) { return seen_.emplace(std::string(key), value).second; }
  void Reset() override { seen_.clear(); }
  bool Dumped() const override { return false; }

 private:
  std::set<std::pair<std::string, int>> seen_;
};

ReportedClamps& Reported() {
  static ReportedClamps reported;
  return reported;
}

void ReportClamp(const IntKey& key, int stored, int count, int used) {
  if (!Reported().FirstTime(key.name(), stored)) return;
  eng::Log::Diagnostic("stored " + std::string(key.name()) + " " + std::to_string(stored) + " is out of range 0.." +
                       std::to_string(count - 1) + "; using " + std::to_string(used));
}

}  // namespace

int ClampedStoredIndex(const IntKey& key, int stored, int count) {
  if (count < 1) {
    throw std::invalid_argument("no entries to index with stored " + std::string(key.name()));
  }
  if (stored >= 0 && stored < count) return stored;
  const int used = stored < 0 ? 0 : count - 1;
  ReportClamp(key, stored, count, used);
  return used;
}

int ClampedBallSkinIndex(int stored, int skinCount) {
  return ClampedStoredIndex(PrefKeys::kCurrentPlayerBallTex, stored, skinCount);
}

int ClampedChainSkinIndex(int stored, int skinCount) {
  return ClampedStoredIndex(PrefKeys::kCurrentPlayerChainTex, stored, skinCount);
}

int StoredBallSkinIndex(int skinCount) {
  return ClampedBallSkinIndex(Prefs::Get(PrefKeys::kCurrentPlayerBallTex), skinCount);
}

}  // namespace game
