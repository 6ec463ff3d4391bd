/*
 * Each LateUpdate eases heading and height toward the target's, places the entity behind it at
 * that heading, then aims at it. The eased state is kept in the transform itself, so each frame
 * starts from the pose the last one left.
 */
#include "game/foundation/I_SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Eases `from` toward `to` (degrees) along the shorter way round the circle.
float LerpAngle(float from, float to, float t) {
  // From 350 to 10, fmod gives -340, which becomes 20, so the turn crosses zero instead of going
  // back 340 degrees.
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return from + delta * Clamp01(t);
}

}  // namespace

const eng::ClassInfo& I_SmoothFollow::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_SmoothFollow>("I_SmoothFollow", {});
  return info;
}

void I_SmoothFollow::LateUpdate() {
  eng::Entity* followed = target.Get();
  if (!followed) return;
  const float dt = eng::Engine::Current().time().deltaTime();
  const eng::Transform& goal = followed->transform();
  eng::Transform& self = transform();
  const glm::vec3 goalPosition = goal.position();

  const float wantedHeading = goal.eulerAngles().y + additionalYrotationValue;
  const float wantedHeight = goalPosition.y + height;
  const float heading = LerpAngle(self.eulerAngles().y, wantedHeading, rotationDamping * dt);
  const float ownHeight = self.position().y;
  const float currentHeight = ownHeight + (wantedHeight - ownHeight) * Clamp01(heightDamping * dt);

  // At heading 0 this vector is +z, so subtracting it times distance puts the entity on the
  // target's -z side.
  const glm::vec3 back = eng::Transform::FromEuler({0.0f, heading, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 position = goalPosition - back * distance;
  position.y = currentHeight;
  self.SetPosition(position);
  self.LookAt(goalPosition);
}

}  // namespace game
