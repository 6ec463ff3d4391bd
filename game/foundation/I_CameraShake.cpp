/*
 * Each frame either jitters the entity around its rest position or, once the shake is used up,
 * eases it back there. Awake records that rest position, and StartShake only sets the fields that
 * Update reads.
 */
#include "game/foundation/I_CameraShake.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

const eng::ClassInfo& I_CameraShake::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_CameraShake>("I_CameraShake", {});
  return info;
}

void I_CameraShake::StartShake(float intensity, float amount) {
  shakeIntensity = intensity;
  shakeAmount = amount;
}

void I_CameraShake::Awake() { objectInitialPosition = transform().localPosition(); }

void I_CameraShake::Update() {
  eng::Engine& engine = eng::Engine::Current();
  const float dt = engine.time().deltaTime();
  eng::Transform& t = transform();
  if (shakeAmount > 0.0f) {
    // An amount of 0.5 lasts one second.
    shakeAmount -= 0.5f * dt;
    // The shake is only seen, so it draws from the effects stream.
    eng::Random& random = engine.effectsRandom();
    const float x = random.Range(-shakeIntensity, shakeIntensity);
    const float z = random.Range(-shakeIntensity, shakeIntensity);
    const glm::vec3 reach(kMaxOffset, 0.0f, kMaxOffset);
    // Offsets build on the current position, so they add up over frames; the clamp limits the
    // drift and holds y at rest.
    const glm::vec3 shaken = t.localPosition() + glm::vec3(x, 0.0f, z);
    t.SetLocalPosition(glm::clamp(shaken, objectInitialPosition - reach, objectInitialPosition + reach));
    return;
  }
  // A 0.1 s frame covers 0.2 of the remaining way; the upper limit stops long frames from
  // overshooting.
  const float factor = std::clamp(2.0f * dt, 0.0f, 1.0f);
  t.SetLocalPosition(glm::mix(t.localPosition(), objectInitialPosition, factor));
}

}  // namespace game
