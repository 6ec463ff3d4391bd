#pragma once

#include <glm/glm.hpp>

namespace eng {

// An axis-aligned box in world space. Touching boxes overlap.
struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  bool Overlaps(const Aabb& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
  }
  Aabb Padded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
};

}  // namespace eng
