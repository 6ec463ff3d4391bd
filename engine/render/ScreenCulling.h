#pragma once

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace eng {

// Decides cheaply whether a draw can touch any pixel of the screen, so off-screen
// sprites and meshes never reach the painter.
class ScreenCulling {
 public:
  // Screen-pixel bounds (min x, min y, max x, max y) of a quad, turned, or of a mesh.
  static glm::vec4 Bounds(const DrawItem& item);
  // False when the draw misses the screen (and its clip rectangle) or cannot show.
  static bool IsVisible(const DrawItem& item, const Screen& screen);
};

}  // namespace eng
