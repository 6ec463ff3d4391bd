/*
 * Sizes text with the installed font function, or estimates it from character and line counts.
 * MeasureText is the entry point that picks between the service and the estimate.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Utf8.h"

namespace eng {

glm::vec2 TextMeasurer::Measure(const std::string& utf8, float fontSize) const {
  // An empty function also falls back to the estimate.
  return function_ ? function_(utf8, fontSize) : Approximate(utf8, fontSize);
}

glm::vec2 TextMeasurer::Approximate(const std::string& utf8, float fontSize) {
  std::size_t widest = 0;
  std::size_t lines = 1;
  std::string_view rest = utf8;
  for (std::size_t breakAt = rest.find('\n'); breakAt != std::string_view::npos; breakAt = rest.find('\n')) {
    widest = std::max(widest, Utf8::CountCodePoints(rest.substr(0, breakAt)));
    rest.remove_prefix(breakAt + 1);
    ++lines;
  }
  widest = std::max(widest, Utf8::CountCodePoints(rest));
  // "Hello\nHi" at size 40 gives 5 × 0.55 × 40 = 110 wide and 2 × 1.2 × 40 = 96 high. Empty text
  // still has one line's height.
  return {static_cast<float>(widest) * kCharacterWidth * fontSize, static_cast<float>(lines) * kLineHeight * fontSize};
}

glm::vec2 TextMeasurer::MeasureText(const std::string& utf8, float fontSize) {
  if (Engine::HasCurrent()) {
    if (const TextMeasurer* measurer = Engine::Current().GetService<TextMeasurer>()) {
      return measurer->Measure(utf8, fontSize);
    }
  }
  return Approximate(utf8, fontSize);
}

}  // namespace eng
