/*
 * Builds volumes by filling the fields their kind uses and leaving the others at their defaults.
 */
#include "engine/physics/WorldShape.h"

namespace eng {

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
  WorldShape shape;
  shape.kind = Kind::Sphere;
  shape.center = center;
  shape.radius = radius;
  return shape;
}

WorldShape WorldShape::Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation) {
  WorldShape shape;
  shape.kind = Kind::Box;
  shape.center = center;
  shape.halfExtents = halfExtents;
  // mat3_cast does not normalise, so `rotation` must be of unit length or the axes, and the bounds
  // taken from them, come out scaled.
  shape.axes = glm::mat3_cast(rotation);
  return shape;
}

WorldShape WorldShape::Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::mat3& axes) {
  WorldShape shape;
  shape.kind = Kind::Box;
  shape.center = center;
  shape.halfExtents = halfExtents;
  shape.axes = axes;
  return shape;
}

}  // namespace eng
