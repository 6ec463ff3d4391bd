#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A box along the entity's own axes: scaled by its world scale, turned by its world rotation.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& boxSize) : size(boxSize) {}

  glm::vec3 size{1.0f};

  WorldShape ComputeWorldShape() const override;
  const ClassInfo& GetClassInfo() const override;

 private:
  // Reads the settings and volume through the class itself, with no virtual call.
  friend class PhysicsWorld;
  // Writes the volume's kind and the fields of that kind into `shape`, the others left as they are: the
  // physics world keeps each volume in place, where a returned copy would be read back just after its writes.
  void PlaceWorldShape(WorldShape& shape) const;
  glm::vec3 SizeSetting() const override { return size; }
};

}  // namespace eng
