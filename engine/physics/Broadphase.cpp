#include "engine/physics/Broadphase.h"

#include <algorithm>

namespace eng {

int Broadphase::WidestAxis(const std::vector<Aabb>& bounds) {
  glm::vec3 sum(0.0f);
  glm::vec3 sumSquares(0.0f);
  for (const Aabb& b : bounds) {
    const glm::vec3 mid = (b.min + b.max) * 0.5f;
    sum += mid;
    sumSquares += mid * mid;
  }
  const float n = static_cast<float>(bounds.size());
  const glm::vec3 spread = sumSquares - sum * sum / n;
  if (spread.x >= spread.y && spread.x >= spread.z) return 0;
  return spread.z >= spread.y ? 2 : 1;
}

namespace {

bool Lower(const Broadphase::Key& a, const Broadphase::Key& b) { return a.low < b.low; }

// Insertion sort, given up (false, the keys still all there) once it has moved more than `budget` keys.
bool SortNearlySorted(std::vector<Broadphase::Key>& keys, std::size_t budget) {
  std::size_t moves = 0;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Broadphase::Key key = keys[i];
    std::size_t j = i;
    for (; j > 0 && Lower(key, keys[j - 1]); --j) keys[j] = keys[j - 1];
    keys[j] = key;
    moves += i - j;
    if (moves > budget) return false;
  }
  return true;
}

}  // namespace

// The bounds of one frame are mostly those of the frame before, moved a little, so the last call's order
// is kept and finished by an insertion sort, which takes a few steps where a sort from scratch would
// mispredict about every other comparison. A list of another length, or one far from the last order,
// is sorted from scratch.
void Broadphase::SortKeys(const std::vector<Aabb>& bounds, int axis) {
  if (keys_.size() == bounds.size()) {
    for (Key& key : keys_) key.low = bounds[key.index].min[axis];
    if (SortNearlySorted(keys_, kInsertionBudget * keys_.size())) return;
  } else {
    keys_.resize(bounds.size());
    for (std::uint32_t i = 0; i < keys_.size(); ++i) keys_[i].index = i;
    for (Key& key : keys_) key.low = bounds[key.index].min[axis];
  }
  std::sort(keys_.begin(), keys_.end(), Lower);
}

void Broadphase::FindPairs(const std::vector<Aabb>& bounds, std::vector<IndexPair>& pairs) {
  pairs.clear();
  if (bounds.size() < 2) return;
  const int axis = WidestAxis(bounds);
  const int axis1 = (axis + 1) % 3;
  const int axis2 = (axis + 2) % 3;

  SortKeys(bounds, axis);
  // Copied out in sorted order so the sweep reads memory front to back.
  sorted_.resize(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const Aabb& b = bounds[keys_[i].index];
    sorted_[i] = {b.min[axis], b.max[axis], b.min[axis1], b.max[axis1], b.min[axis2], b.max[axis2], keys_[i].index};
  }

  const Entry* entries = sorted_.data();
  const std::size_t count = sorted_.size();
  std::size_t found = 0;
  for (std::size_t a = 0; a < count; ++a) {
    const Entry ea = entries[a];
    std::size_t end = a + 1;
    while (end < count && entries[end].low <= ea.high) ++end;
    // Every entry in the window is written out and only a hit keeps its slot, so the
    // test on the other two axes needs no branch (one the predictor could not learn).
    // The buffer only grows, so the slots are not cleared before each window.
    if (window_.size() < found + (end - a - 1)) window_.resize(2 * (found + (end - a - 1)));
    IndexPair* out = window_.data() + found;
    std::size_t hits = 0;
    for (std::size_t b = a + 1; b < end; ++b) {
      const Entry& eb = entries[b];
      const bool hit = (eb.low1 <= ea.high1) & (ea.low1 <= eb.high1) & (eb.low2 <= ea.high2) & (ea.low2 <= eb.high2);
      out[hits] = {std::min(ea.index, eb.index), std::max(ea.index, eb.index)};
      hits += hit;
    }
    found += hits;
  }
  pairs.assign(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(found));
}

}  // namespace eng
