#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// Shakes its entity (the camera) in the x-z plane while `shakeAmount` lasts.
// To start a shake, set `shakeIntensity` and `shakeAmount` (amount × 2 = seconds).
class I_CameraShake : public eng::Component {
 public:
  float shakeIntensity = 0.5f;            // largest offset per frame tick
  float shakeAmount = 0.0f;               // remaining shake; falls by 0.5 per second
  glm::vec3 objectInitialPosition{0.0f};  // the rest position, taken when created
  // The farthest a shake takes the camera from its rest position on x and on z: the background's
  // overscan is wider, so no shake uncovers the screen's edge.
  static constexpr float kMaxOffset = 0.5f;

  // Sets both fields at once; a running shake is replaced.
  void StartShake(float intensity, float amount);

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
