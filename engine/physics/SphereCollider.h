#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A ball. The radius grows with the largest of the entity's world scale factors.
class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float sphereRadius) : radius(sphereRadius) {}

  float radius = 0.5f;

  WorldShape ComputeWorldShape() const override;
  const ClassInfo& GetClassInfo() const override;

 private:
  // Reads the settings and volume through the class itself, with no virtual call.
  friend class PhysicsWorld;
  // Writes the volume's kind and the fields of that kind into `shape`, the others left as they are: the
  // physics world keeps each volume in place, where a returned copy would be read back just after its writes.
  void PlaceWorldShape(WorldShape& shape) const;
  glm::vec3 SizeSetting() const override { return {radius, 0.0f, 0.0f}; }
};

}  // namespace eng
