#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace game {

// Keeps the crusher in the lower left corner on any aspect ratio, and stops its moving parts while the game is
// paused.
class CrusherPositionManager : public eng::Component {
 public:
  static eng::Instance<CrusherPositionManager> _Instance;
  // The corner in the camera's frame, for a 9:16 screen: x grows with wider screens, z is down the screen, and the
  // crusher sits 5 units in front of the camera (below it, as it looks down).
  static constexpr float kCornerX = -3.94f;
  static constexpr float kCornerZ = -7.0f;
  static constexpr float kHeight = -5.0f;

  std::vector<eng::Weak<eng::Animator>> allAnimators;

  void OnGamePause();
  void OnGameResume();

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetAnimatorSpeed(float speed);
};

}  // namespace game
