#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Aabb.h"

namespace eng {

// A collider's volume in world space: a sphere, or a box turned by `axes`.
struct WorldShape {
  enum class Kind { Sphere, Box };

  static WorldShape Sphere(const glm::vec3& center, float radius);
  static WorldShape Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation);
  static WorldShape Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::mat3& axes);

  // Inline: the physics world takes the bounds of every volume it makes again, straight after making it.
  Aabb Bounds() const {
    if (kind == Kind::Sphere) return {center - glm::vec3(radius), center + glm::vec3(radius)};
    const glm::vec3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                            glm::abs(axes[2]) * halfExtents.z;
    return {center - reach, center + reach};
  }

  Kind kind = Kind::Sphere;
  glm::vec3 center{0.0f};
  // Spheres only.
  float radius = 0.0f;
  // Boxes only: half the size along each of the box's own axes, and those axes
  // in world space as the columns of `axes`.
  glm::vec3 halfExtents{0.0f};
  glm::mat3 axes{1.0f};
};

}  // namespace eng
