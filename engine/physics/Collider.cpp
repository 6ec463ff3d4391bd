/*
 * Ties a collider to the physics world while it is enabled, and finds the body and centre its
 * volume uses.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Entity.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Rigidbody* Collider::attachedRigidbody() const {
  // A null result is cached too, so a collider without a body walks its ancestors once per
  // structure epoch.
  if (bodyEpoch_ == Entity::structureEpoch()) return body_.Get();
  Rigidbody* found = nullptr;
  for (const Entity* e = &entity(); e && !found; e = e->parent()) found = e->GetComponent<Rigidbody>();
  body_.Reset(found);
  bodyEpoch_ = Entity::structureEpoch();
  return found;
}

const ClassInfo& Collider::GetClassInfo() const {
  static const ClassInfo info("Collider", &Component::GetClassInfo());
  return info;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

glm::vec3 Collider::WorldCenter() const {
  const Transform& t = transform();
  // With no offset the centre is the entity's origin, so the point transform is skipped.
  if (center == glm::vec3(0.0f)) return t.position();
  return t.TransformPoint(center);
}

}  // namespace eng
