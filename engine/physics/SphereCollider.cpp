#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

namespace eng {

WorldShape SphereCollider::ComputeWorldShape() const {
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  const float largest = glm::max(scale.x, glm::max(scale.y, scale.z));
  return WorldShape::Sphere(WorldCenter(), radius * largest);
}

const ClassInfo& SphereCollider::GetClassInfo() const {
  static const ClassInfo info("SphereCollider", &Collider::GetClassInfo());
  return info;
}

}  // namespace eng
