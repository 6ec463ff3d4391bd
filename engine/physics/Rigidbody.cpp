/*
 * Ties a body's place in the physics world to its enabled state. Disabling goes through world_, so
 * a body that joined no world has nothing to leave.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  if (kinematic) velocity = glm::vec3(0.0f);
}

const ClassInfo& Rigidbody::GetClassInfo() const {
  static const ClassInfo info("Rigidbody", &Component::GetClassInfo());
  return info;
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

}  // namespace eng
