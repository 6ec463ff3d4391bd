#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

// Where the lines of a text go inside its box; knows nothing of fonts.
class TextLayout {
 public:
  // The lines between '\n' breaks ("\r\n" counts as one break); a trailing break
  // starts an empty last line.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  // The top-left corner of each line, for lines of the given widths stacked
  // `lineHeight` apart and aligned inside the box (center, size), origin top left.
  static std::vector<glm::vec2> Place(const std::vector<float>& lineWidths, float lineHeight, TextAlign align,
                                      glm::vec2 center, glm::vec2 size);
};

}  // namespace eng
