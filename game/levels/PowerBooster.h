#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace game {

// A power booster of a wave (timed shield).
struct PowerBooster {
  static constexpr std::int32_t kTypeCount = 5;
  static constexpr std::int32_t kWidthCount = 3;

  glm::vec3 spawnPosition{0.0f};
  bool haveRandomPosition = false;
  std::int32_t boosterWidth = 1;
  std::int32_t powerBoosterType = 1;
  bool haveRandomPowerBoosterType = false;

  friend bool operator==(const PowerBooster&, const PowerBooster&) = default;
};

}  // namespace game
