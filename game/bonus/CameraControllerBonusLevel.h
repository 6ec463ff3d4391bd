#pragma once

#include "game/levels/CameraController.h"

namespace game {

// On the camera of the bonus flight: it advances only on the gameplay panel, at the flight's rise speed.
class CameraControllerBonusLevel : public CameraController {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override {}
  void Update() override;
};

}  // namespace game
