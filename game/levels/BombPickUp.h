/*
 * Holds the settings of one bomb placement: position, width and type, plus flags that leave the
 * position or the type to chance.
 */
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace game {

// A bomb of a wave.
struct BombPickUp {
  static constexpr std::int32_t kTypeCount = 6;
  static constexpr std::int32_t kWidthCount = 3;

  glm::vec3 spawnPosition{0.0f};
  bool haveRandomPosition = false;
  std::int32_t boosterWidth = 1;
  std::int32_t bombBoosterType = 1;
  bool haveRandomBombBoosterType = false;

  friend bool operator==(const BombPickUp&, const BombPickUp&) = default;
};

}  // namespace game
