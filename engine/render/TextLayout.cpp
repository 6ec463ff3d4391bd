/*
 * Cuts a text into lines and works out where they go inside a box, using plain arithmetic and no
 * drawing state. Callers split first, measure the lines themselves, then pass the widths to Place
 * in the same order, since corner i belongs to width i. An alignment is separated into a
 * horizontal and a vertical position so that a single offset rule serves both axes.
 */
#include "engine/render/TextLayout.h"

namespace eng {
namespace {

enum class Along { Start, Middle, End };

Along Horizontal(TextAlign align) {
  switch (align) {
    case TextAlign::UpperLeft:
    case TextAlign::MiddleLeft:
    case TextAlign::LowerLeft:
      return Along::Start;
    case TextAlign::UpperCenter:
    case TextAlign::MiddleCenter:
    case TextAlign::LowerCenter:
      return Along::Middle;
    case TextAlign::UpperRight:
    case TextAlign::MiddleRight:
    case TextAlign::LowerRight:
      return Along::End;
  }
  return Along::Middle;
}

Along Vertical(TextAlign align) {
  switch (align) {
    case TextAlign::UpperLeft:
    case TextAlign::UpperCenter:
    case TextAlign::UpperRight:
      return Along::Start;
    case TextAlign::MiddleLeft:
    case TextAlign::MiddleCenter:
    case TextAlign::MiddleRight:
      return Along::Middle;
    case TextAlign::LowerLeft:
    case TextAlign::LowerCenter:
    case TextAlign::LowerRight:
      return Along::End;
  }
  return Along::Middle;
}

// Offset of a span of `length` inside a room of `room` starting at 0.
float Offset(Along along, float length, float room) {
  switch (along) {
    case Along::Start:
      return 0.0f;
    case Along::Middle:
      // Goes negative when the span is longer than the room: 140 in 100 gives -20, so the excess
      // sticks out equally at both ends.
      return (room - length) / 2.0f;
    case Along::End:
      return room - length;
  }
  return 0.0f;
}

}  // namespace

std::vector<std::string_view> TextLayout::SplitLines(std::string_view text) {
  // The views point into the caller's characters, which must outlive the result. An empty text
  // still yields one empty line.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::vector<glm::vec2> TextLayout::Place(const std::vector<float>& lineWidths, float lineHeight, TextAlign align,
                                         glm::vec2 center, glm::vec2 size) {
  const glm::vec2 boxTopLeft = center - size / 2.0f;
  // Blank lines count too: three lines of 20 in a box 100 high, centred vertically, start 20 below
  // its top.
  const float blockHeight = lineHeight * static_cast<float>(lineWidths.size());
  const float top = boxTopLeft.y + Offset(Vertical(align), blockHeight, size.y);
  std::vector<glm::vec2> corners;
  corners.reserve(lineWidths.size());
  for (std::size_t i = 0; i < lineWidths.size(); ++i) {
    corners.push_back(
        {boxTopLeft.x + Offset(Horizontal(align), lineWidths[i], size.x), top + lineHeight * static_cast<float>(i)});
  }
  return corners;
}

}  // namespace eng
