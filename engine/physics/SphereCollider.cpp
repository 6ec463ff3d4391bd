/*
 * Turns the collider's settings and its entity's scale into a world-space sphere.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

namespace eng {

WorldShape SphereCollider::ComputeWorldShape() const {
  WorldShape shape;
  PlaceWorldShape(shape);
  return shape;
}

void SphereCollider::PlaceWorldShape(WorldShape& shape) const {
  // Mirrored entities have negative factors: scale (-2, 1, 1) with radius 0.5 gives 1.0, where the
  // signed maximum would give 0.5.
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  const float largest = glm::max(scale.x, glm::max(scale.y, scale.z));
  shape.kind = WorldShape::Kind::Sphere;
  shape.center = WorldCenter();
  shape.radius = radius * largest;
}

const ClassInfo& SphereCollider::GetClassInfo() const {
  static const ClassInfo info("SphereCollider", &Collider::GetClassInfo());
  return info;
}

}  // namespace eng
