#pragma once

#include <glm/vec3.hpp>

namespace game {

// A black hole of a wave.
struct BlackHolePickUp {
  glm::vec3 spawnPosition{0.0f};
  bool haveRandomPosition = false;

  friend bool operator==(const BlackHolePickUp&, const BlackHolePickUp&) = default;
};

}  // namespace game
