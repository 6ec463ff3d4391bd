#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/WorldShape.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;

// A volume that reports overlaps to the components of its entity through
// OnTriggerEnter / OnTriggerExit. It takes part while it is enabled on an active
// entity, provided the running engine has a PhysicsWorld.
class Collider : public Component {
 public:
  // Pairs where neither side is a trigger report nothing; this game has no solid contacts.
  bool isTrigger = true;
  // Offset of the volume from the entity's origin, in the entity's local space.
  glm::vec3 center{0.0f};

  // The volume as the entity's current world pose places it.
  virtual WorldShape ComputeWorldShape() const = 0;
  Aabb WorldBounds() const { return ComputeWorldShape().Bounds(); }

  // The body this collider moves with: its entity's own Rigidbody, else the nearest ancestor's.
  Rigidbody* attachedRigidbody() const;
  bool registered() const { return world_ != nullptr; }

  const ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  glm::vec3 WorldCenter() const;

 private:
  // The size settings the volume is made from (a sphere's radius in x, a box's size), so the physics world
  // can tell a kept volume is still the one these settings make.
  virtual glm::vec3 SizeSetting() const = 0;

  // The body found for the tree's current shape (see Entity::structureEpoch).
  mutable Weak<Rigidbody> body_;
  mutable std::uint64_t bodyEpoch_ = 0;
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  // Given anew at each registration, so a collider that comes back is a new party to its pairs.
  std::uint64_t registration_ = 0;
};

}  // namespace eng
