/*
 * Each LateUpdate turns the entity toward the target's position, either at once or by a fraction
 * of the remaining rotation. It never moves the entity, and does nothing without a target.
 */
#include "game/foundation/I_SmoothLookAt.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

const eng::ClassInfo& I_SmoothLookAt::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_SmoothLookAt>("I_SmoothLookAt", {});
  return info;
}

void I_SmoothLookAt::LateUpdate() {
  eng::Entity* looked = target.Get();
  if (!looked) return;
  eng::Transform& self = transform();
  const glm::vec3 goal = looked->transform().position();
  if (!smooth) {
    self.LookAt(goal);
    return;
  }
  const glm::vec3 direction = goal - self.position();
  // Standing on the target there is no direction to look along.
  if (glm::dot(direction, direction) < 1e-12f) return;
  // With damping 6 and a 0.02 s frame, 0.12 of the remaining turn is made; the clamp stops a long
  // frame from overshooting.
  const float t = std::clamp(eng::Engine::Current().time().deltaTime() * damping, 0.0f, 1.0f);
  self.SetRotation(glm::slerp(self.rotation(), eng::Transform::LookRotation(direction), t));
}

}  // namespace game
