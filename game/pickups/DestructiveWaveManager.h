#pragma once

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Entity;
class SphereCollider;
}  // namespace eng

namespace game {

// On the destructive wave's entity (the player control's `destructiveWave`):
// each activation runs one grow cycle of the sphere. It kills while its size is
// below a maximum that depends on how far the player is from the camera, then
// grows on to half as much again without killing, and deactivates its entity.
class DestructiveWaveManager : public eng::Component {
 public:
  static constexpr float kFadeFactor = 1.5f;

  eng::Weak<eng::Entity> mCamera;
  eng::Weak<eng::Entity> mPlayer;
  // The visible sphere; its uniform scale is the wave's size.
  eng::Weak<eng::Entity> mWave;
  // The killing volume; it scales with mWave.
  eng::Weak<eng::SphereCollider> mCollider;
  // Growth of the scale per frame tick: the wave keeps its pace on the frame, not the clock.
  float destructionSpeed = 0.05f;

  // A wave this far from the camera stops killing at this size.
  static float MaxSizeFor(float zPosDiff);

  float CurrentSize() const { return currentSize; }
  float WaveMaxSize() const { return waveMaxSize; }
  float ZPosDiff() const { return zPosDiff; }

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Grow();
  void SetColliderEnabled(bool enabled);
  void ApplySize();

  // NOLINTBEGIN(readability-identifier-naming): the game's names
  float zPosDiff = 0.0f;
  float currentSize = 0.0f;
  float waveMaxSize = 1.0f;
  // NOLINTEND(readability-identifier-naming)
};

}  // namespace game
