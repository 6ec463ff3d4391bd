#pragma once

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "engine/render/Camera.h"

namespace game {

// Holds the camera zoom sizes; one lives for the whole run, later copies remove themselves.
class CameraZoomManager : public eng::Component {
 public:
  static eng::Instance<CameraZoomManager> instance;

  eng::Weak<eng::Camera> mCam;
  float origCamSize = 7.0f;
  float zoomAmount = 100.0f;
  float newCamSize = 5.0f;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
};

}  // namespace game
