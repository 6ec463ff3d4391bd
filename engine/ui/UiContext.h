#pragma once

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiBox.h"

namespace eng {

class Canvas;

// Where a widget is drawn: its rect and the visible part of the canvas around
// it (both in reference pixels, y up), and how reference pixels map to the screen.
struct UiContext {
  Screen screen;
  const Canvas* canvas = nullptr;
  UiBox rect;
  UiBox clip;
  // All the screen shows of the canvas (wider than the canvas's rect on a landscape screen).
  UiBox visible;
  // True below a clipping widget (a scroll view): draw items then carry the clip.
  bool clipped = false;

  float scale() const;
  // A reference point to screen pixels with the origin at the top left, as draw items take them.
  glm::vec2 ToDraw(glm::vec2 reference) const;
  // Sets an item's centre and size to a reference box, and its clip when clipped.
  void Place(DrawItem& item, const UiBox& box) const;
  // The clip as draw items take it (x, y, width, height in screen pixels); zero when not clipped.
  glm::vec4 DrawClip() const;
  // A point the widget may react to: inside its rect and not clipped away.
  bool Reaches(glm::vec2 point) const { return rect.Contains(point) && (!clipped || clip.Contains(point)); }
};

}  // namespace eng
