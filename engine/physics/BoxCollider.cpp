#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace eng {

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  return WorldShape::Box(WorldCenter(), 0.5f * glm::abs(size * t.lossyScale()), t.rotation());
}

const ClassInfo& BoxCollider::GetClassInfo() const {
  static const ClassInfo info("BoxCollider", &Collider::GetClassInfo());
  return info;
}

}  // namespace eng
