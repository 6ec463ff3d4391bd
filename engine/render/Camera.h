#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace eng {

struct Screen;

// Orthographic top-down camera looking down world −y: world x runs to the right
// of the screen and world z up it. orthographicSize is half the visible height
// in world units; the visible width follows the screen's aspect ratio.
// Screen points have their origin at the bottom left (as touches do); z of a
// screen point is the distance below the camera.
class Camera : public Component {
 public:
  float orthographicSize = 7.0f;
  Color backgroundColor = Color::Black();

  // The first active camera of the live scenes, or nullptr.
  static Camera* main();

  const ClassInfo& GetClassInfo() const override;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
  float pixelWidth() const;
  float pixelHeight() const;
  // World units per screen pixel.
  float UnitsPerPixel() const;

 private:
  const Screen& screen() const;
};

}  // namespace eng
