#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A ball. The radius grows with the largest of the entity's world scale factors.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float sphereRadius) : radius(sphereRadius) {}

  float radius = 0.5f;

  WorldShape ComputeWorldShape() const override;
  const ClassInfo& GetClassInfo() const override;

 private:
  glm::vec3 SizeSetting() const override { return {radius, 0.0f, 0.0f}; }
};

}  // namespace eng
