/*
 * Turns a stored number into a valid list index, correcting only the returned value and reporting
 * through Prefs.
 */
#include "game/foundation/SkinIndex.h"

#include <stdexcept>
#include <string>

#include "game/foundation/Prefs.h"

namespace game {

int ClampedStoredIndex(const IntKey& key, int stored, int count) {
  // An empty list has no valid index to fall back on; count - 1 would be -1.
  if (count < 1) {
    throw std::invalid_argument("no entries to index with stored " + std::string(key.name()));
  }
  if (stored >= 0 && stored < count) return stored;
  // With 8 entries, a stored 12 gives 7 and a stored -2 gives 0.
  const int used = stored < 0 ? 0 : count - 1;
  Prefs::ReportOutOfRange(key.name(), stored, 0, count - 1, used);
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
