/*
 * Drives the wave's size through one cycle per activation. OnEnable resets the size and derives
 * the limit from the camera distance; each Update then grows the sphere until Grow switches the
 * collider off and finally the entity.
 */
#include "game/pickups/DestructiveWaveManager.h"

#include <cmath>
#include <sstream>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"

namespace game {
namespace {

constexpr float kMaxSizePerDepth = 0.4583f;
constexpr float kMaxSizeBase = 3.5f;

float ZOf(const eng::Weak<eng::Entity>& e) { return e ? e->transform().position().z : 0.0f; }

}  // namespace

const eng::ClassInfo& DestructiveWaveManager::GetClassInfo() const {
  static const eng::ClassInfo info("DestructiveWaveManager");
  return info;
}

// A distance of 10 gives 4.583 + 3.5 = 8.083, so the wave fades out at about 12.12.
float DestructiveWaveManager::MaxSizeFor(float zPosDiff) { return zPosDiff * kMaxSizePerDepth + kMaxSizeBase; }

// Size and collider are both restored because the previous cycle ended with a large sphere and the
// collider disabled.
void DestructiveWaveManager::OnEnable() {
  currentSize = 0.0f;
  ApplySize();
  SetColliderEnabled(true);
  zPosDiff = std::abs(ZOf(mCamera) - ZOf(mPlayer));
  std::ostringstream line;
  line << "zPosDiff : " << zPosDiff;
  eng::Log::Line(line.str());
  waveMaxSize = MaxSizeFor(zPosDiff);
}

void DestructiveWaveManager::Update() {
  Grow();
  ApplySize();
}

void DestructiveWaveManager::Grow() {
  if (currentSize < waveMaxSize) {
    currentSize += destructionSpeed;
  } else if (currentSize < kFadeFactor * waveMaxSize) {
    currentSize += destructionSpeed;
    SetColliderEnabled(false);
  } else {
    entity().SetActive(false);
  }
}

void DestructiveWaveManager::SetColliderEnabled(bool enabled) {
  if (eng::SphereCollider* collider = mCollider.Get()) collider->SetEnabled(enabled);
}

void DestructiveWaveManager::ApplySize() {
  if (eng::Entity* wave = mWave.Get()) wave->transform().SetLocalScale(glm::vec3(currentSize));
}

}  // namespace game
