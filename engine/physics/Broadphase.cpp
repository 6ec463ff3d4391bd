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

  sorted_.resize(bounds.size());
  for (std::uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = {bounds[i].min[axis], i};
  std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) { return a.low < b.low; });

  for (std::size_t a = 0; a < sorted_.size(); ++a) {
    const std::uint32_t ia = sorted_[a].index;
    const Aabb& boundsA = bounds[ia];
    const float high = boundsA.max[axis];
    for (std::size_t b = a + 1; b < sorted_.size() && sorted_[b].low <= high; ++b) {
      const std::uint32_t ib = sorted_[b].index;
      if (!boundsA.Overlaps(bounds[ib])) continue;
      pairs.emplace_back(std::min(ia, ib), std::max(ia, ib));
    }
  }
}

}  // namespace eng
