#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace eng {

// An axis-aligned rectangle given by its corners. Interface layout uses it in
// reference pixels with y up; UiRect::ScreenRect uses it in screen pixels with y down.
struct UiBox {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  static UiBox FromCenter(glm::vec2 center, glm::vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }

  glm::vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  // Edges count as inside.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  UiBox Intersect(const UiBox& other) const {
    UiBox both{glm::max(min, other.min), glm::min(max, other.max)};
    both.max = glm::max(both.max, both.min);
    return both;
  }
  friend bool operator==(const UiBox& a, const UiBox& b) { return a.min == b.min && a.max == b.max; }
};

}  // namespace eng
