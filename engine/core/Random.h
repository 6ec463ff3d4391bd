#pragma once

#include <cstdint>

namespace eng {

// A seeded generator (xoshiro256**) with the same results on every platform.
// Integers come from half-open ranges, reals from closed ranges.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t NextU64();

  // minInclusive .. maxExclusive - 1; an empty range yields minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // minInclusive .. maxInclusive, both ends reachable; reversed bounds are swapped.
  float Range(float minInclusive, float maxInclusive);
  // 0 .. 1 inclusive.
  float Value();

 private:
  std::uint64_t state_[4] = {};
};

}  // namespace eng
