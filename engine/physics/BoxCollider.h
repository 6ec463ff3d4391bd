#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A box along the entity's own axes: scaled by its world scale, turned by its world rotation.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& boxSize) : size(boxSize) {}

  glm::vec3 size{1.0f};

  WorldShape ComputeWorldShape() const override;
  const ClassInfo& GetClassInfo() const override;

 private:
  glm::vec3 SizeSetting() const override { return size; }
};

}  // namespace eng
