#pragma once

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/UiBox.h"

namespace eng {

class Canvas;
class Entity;

// Finds what a player would see as a broken layout in what a canvas shows now: two texts that overlap, a text
// over a button that is not its own, and a text cut off (running out of its field, out of the screen's canvas
// column or out of a scroll view's clip). Texts are measured as drawn, through the TextMeasurer service when
// there is one.
class LayoutAudit {
 public:
  struct Fault {
    std::string what;  // one line naming the widgets by their entities' paths
  };

  // Only the widgets at or below `root` (a panel) are looked at; nothing is changed.
  static std::vector<Fault> Check(const Canvas& canvas, const Entity& root, const Screen& screen);

  // Where a text's ink sits inside its rect (reference pixels, y up), for the measured size of its lines.
  static UiBox InkBox(const UiBox& rect, glm::vec2 inkSize, int alignment);

  // Overlaps smaller than this (reference pixels, on both axes) are rounding, not faults.
  static constexpr float kTolerance = 2.0f;
};

}  // namespace eng
