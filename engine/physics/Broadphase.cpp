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

void Broadphase::FindPairs(const std::vector<Aabb>& bounds, std::vector<IndexPair>& pairs) {
  pairs.clear();
  if (bounds.size() < 2) return;
  const int axis = WidestAxis(bounds);
  const int axis1 = (axis + 1) % 3;
  const int axis2 = (axis + 2) % 3;

  keys_.resize(bounds.size());
  for (std::uint32_t i = 0; i < keys_.size(); ++i) keys_[i] = {bounds[i].min[axis], i};
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.low < b.low; });
  // Copied out in sorted order so the sweep reads memory front to back.
  sorted_.resize(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const Aabb& b = bounds[keys_[i].index];
    sorted_[i] = {b.min[axis], b.max[axis], b.min[axis1], b.max[axis1], b.min[axis2], b.max[axis2], keys_[i].index};
  }

  const Entry* entries = sorted_.data();
  const std::size_t count = sorted_.size();
  for (std::size_t a = 0; a < count; ++a) {
    const Entry ea = entries[a];
    std::size_t end = a + 1;
    while (end < count && entries[end].low <= ea.high) ++end;
    // Every entry in the window is written out and only a hit keeps its slot, so the
    // test on the other two axes needs no branch (one the predictor could not learn).
    const std::size_t base = pairs.size();
    pairs.resize(base + (end - a - 1));
    IndexPair* out = pairs.data() + base;
    std::size_t hits = 0;
    for (std::size_t b = a + 1; b < end; ++b) {
      const Entry& eb = entries[b];
      const bool hit = (eb.low1 <= ea.high1) & (ea.low1 <= eb.high1) & (eb.low2 <= ea.high2) & (ea.low2 <= eb.high2);
      out[hits] = {std::min(ea.index, eb.index), std::max(ea.index, eb.index)};
      hits += hit;
    }
    pairs.resize(base + hits);
  }
}

}  // namespace eng
