#pragma once

#include <glm/glm.hpp>
#include <string>

namespace eng {

// Text sizes for widgets (carets, auto-sized boxes), in the pixels text is drawn in.
class TextMetrics {
 public:
  // Width of the widest line and height of all lines of UTF-8 text with '\n'
  // breaks at `fontSize` pixels. Without a font, an estimate of the same order.
  static glm::vec2 Measure(const std::string& utf8, float fontSize);
  // Distance from one line's top to the next's.
  static float LineHeight(float fontSize);
};

}  // namespace eng
