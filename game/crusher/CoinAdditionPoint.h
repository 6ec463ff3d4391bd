#pragma once

#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace game {

// The diamond counter's place, where paid coins fly. Its entity must be named "CoinAdditionPoint": coins know it by
// that name.
class CoinAdditionPoint : public eng::Component {
 public:
  static eng::Instance<CoinAdditionPoint> _Instance;
  // The upper right corner in the camera's frame for a 9:16 screen; x grows with wider screens, z is up the
  // screen, and the counter sits 1 unit in front of the camera.
  static constexpr float kCornerX = 2.226f;
  static constexpr float kCornerZ = 6.532f;
  static constexpr float kHeight = -1.0f;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
