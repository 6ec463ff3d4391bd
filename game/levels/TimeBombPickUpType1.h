#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace game {

// A time bomb of the digit kind in a wave.
struct TimeBombPickUpType1 {
  // The count shows on the bomb, so it stays within what the dial can show.
  static constexpr std::int32_t kMaxExplodeTime = 10;
  static constexpr std::int32_t kOrbitClassCount = 3;

  glm::vec3 spawnPosition{0.0f};
  std::int32_t explodeTime = 5;
  std::int32_t orbitAreaSize = 1;

  friend bool operator==(const TimeBombPickUpType1&, const TimeBombPickUpType1&) = default;
};

}  // namespace game
