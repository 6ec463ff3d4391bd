#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// Keeps a background sprite (a child of the camera's root) covering everything the camera shows, in any window
// shape and through a camera shake: the sprite is scaled evenly, never stretched, until it reaches past every
// edge of the view by more than the shake can move the camera.
class CoverCameraView : public eng::Component {
 public:
  eng::Weak<eng::Camera> camera;  // none: the scene's main camera
  eng::Weak<eng::SpriteRenderer> sprite;
  glm::vec2 baseSize{16.0f, 14.4f};  // the sprite's world size at scale 1
  float overscan = 0.0f;             // world units past each edge

  const eng::ClassInfo& GetClassInfo() const override;

  // The size that covers a view of `viewSize` world units with `overscan` to spare on every side.
  static glm::vec2 CoveringSize(glm::vec2 baseSize, glm::vec2 viewSize, float overscan);

 protected:
  void LateUpdate() override;
};

}  // namespace game
