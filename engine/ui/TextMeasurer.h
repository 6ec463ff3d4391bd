#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace eng {

// Measures laid-out text (width of the widest line, height of all lines) in
// pixels at a font size in pixels. Install one as an engine service to use the
// real font; without it widgets use Approximate(), which needs no font at all.
class TextMeasurer {
 public:
  using Function = std::function<glm::vec2(const std::string& utf8, float fontSize)>;

  explicit TextMeasurer(Function function) : function_(std::move(function)) {}

  glm::vec2 Measure(const std::string& utf8, float fontSize) const;

  // 0.55 × fontSize per character of the widest line, 1.2 × fontSize per line.
  static glm::vec2 Approximate(const std::string& utf8, float fontSize);
  // Through the running engine's TextMeasurer service when there is one.
  static glm::vec2 MeasureText(const std::string& utf8, float fontSize);

  static constexpr float kCharacterWidth = 0.55f;
  static constexpr float kLineHeight = 1.2f;

 private:
  Function function_;
};

}  // namespace eng
