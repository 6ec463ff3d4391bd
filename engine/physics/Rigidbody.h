#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

class PhysicsWorld;

// Moves its entity by its velocity each frame, under the world's gravity unless
// kinematic. There is no collision response: bodies only carry trigger volumes.
// Colliders on children without a body of their own report to this entity too.
class Rigidbody : public Component {
 public:
  bool useGravity = true;
  // Kinematic bodies are left where scripts put them.
  bool isKinematic = false;
  // World units per scaled second.
  glm::vec3 velocity{0.0f};

  // Turning kinematic also stops the body, so it does not resume at its old speed.
  void SetKinematic(bool kinematic);
  bool registered() const { return world_ != nullptr; }

  const ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  std::size_t slot_ = 0;
};

}  // namespace eng
