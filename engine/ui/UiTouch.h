#pragma once

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace eng {

// A touch as a widget sees it: canvas reference pixels, y up.
struct UiTouch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
};

}  // namespace eng
