#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Aabb.h"

namespace eng {

// Indices into a list of bounds, lower index first.
using IndexPair = std::pair<std::uint32_t, std::uint32_t>;

// Sort and sweep: the bounds are sorted by their low end along the axis on which
// they are most spread out (x or z on the playfield, y if a scene ever stands up),
// and each is tested only against those whose low end falls inside it.
class Broadphase {
 public:
  // Every pair of overlapping bounds, each once, in no particular order.
  void FindPairs(const std::vector<Aabb>& bounds, std::vector<IndexPair>& pairs);

  struct Key {
    float low;
    std::uint32_t index;
  };

 private:
  // How many moves a key, on average, the insertion sort may make before the sort starts from scratch.
  static constexpr std::size_t kInsertionBudget = 4;
  // One bounds laid out for the sweep: the sweep axis first, then the other two.
  struct Entry {
    float low;
    float high;
    float low1;
    float high1;
    float low2;
    float high2;
    std::uint32_t index;
  };

  static int WidestAxis(const std::vector<Aabb>& bounds);
  void SortKeys(const std::vector<Aabb>& bounds, int axis);

  // The sweep order of the last call: each bounds' index by its low end.
  std::vector<Key> keys_;
  std::vector<Entry> sorted_;
  // The pairs of the windows swept so far, as many slots as the largest call needed.
  std::vector<IndexPair> window_;
};

}  // namespace eng
