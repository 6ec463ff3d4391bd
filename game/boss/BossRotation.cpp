/*
 * Turns a boss part by its speed, direction and the frame time, and holds it still while the boss
 * game is paused. ChangeDirection flips the direction and schedules itself again, so a single call
 * starts a chain of reversals. BossRotation2 schedules that first call in Start.
 */
#include "game/boss/BossRotation.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameManagerSeam.h"

namespace game {

namespace {

// The earliest reversal comes after half of a drawn delay.
constexpr float kFirstReversalShare = 0.5f;
constexpr float kBoundsGap = 0.1f;

}  // namespace

const eng::ClassInfo& BossRotation::RotationClassInfo() {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<BossRotation>("BossRotation", {{"ChangeDirection", &BossRotation::ChangeDirection}});
  return info;
}

const eng::ClassInfo& BossRotation::GetClassInfo() const { return RotationClassInfo(); }

void BossRotation::Update() {
  if (GameManagerSeam::BossGamePaused()) return;
  const float degrees = rotationSpeed * static_cast<float>(rotateDirection) * eng::Engine::Current().time().deltaTime();
  transform().Rotate(glm::vec3(0.0f, 0.0f, degrees), eng::Space::Self);
}

void BossRotation::SetSpeedFactor(float factor) {
  // The first call remembers the built speed and later factors apply to that: from 10, a factor of
  // 1.5 gives 15, and a following 2 gives 20, not 30.
  if (!builtSpeed) builtSpeed = rotationSpeed;
  rotationSpeed = *builtSpeed * factor;
}

void BossRotation::ChangeDirection() {
  rotateDirection = -rotateDirection;
  // The moment of a reversal changes where the boss's arms sweep, so it is drawn from the game's stream.
  Invoke("ChangeDirection", eng::Engine::Current().random().Range(directionInverseDelayMin, directionInverseDelayMax));
}

const eng::ClassInfo& BossRotation2::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<BossRotation2>("BossRotation2", {}, &RotationClassInfo());
  return info;
}

void BossRotation2::Start() {
  // Bounds in the wrong order are mended by lowering the minimum: 3 and 2 become 1.9 and 2.
  if (directionInverseDelayMax < directionInverseDelayMin)
    directionInverseDelayMin = directionInverseDelayMax - kBoundsGap;
  const float delay = eng::Engine::Current().random().Range(directionInverseDelayMin, directionInverseDelayMax);
  // Only this first wait is halved. Bounds of 1 and 5 give 0.5 to 2.5 seconds here, and
  // ChangeDirection then waits the full drawn delay.
  Invoke("ChangeDirection", delay * kFirstReversalShare);
}

}  // namespace game
