/*
 * Converts reference boxes into the screen centre, size and clip of draw items, with Canvas
 * supplying the mapping.
 */
#include "engine/ui/UiContext.h"

#include "engine/ui/Canvas.h"

namespace eng {

float UiContext::scale() const { return Canvas::Scale(screen); }

glm::vec2 UiContext::ToDraw(glm::vec2 reference) const { return Canvas::ReferenceToDraw(screen, reference); }

void UiContext::Place(DrawItem& item, const UiBox& box) const {
  item.center = ToDraw(box.center());
  item.size = box.size() * scale();
  item.clip = DrawClip();
}

glm::vec4 UiContext::DrawClip() const {
  if (!clipped) return glm::vec4(0.0f);
  // With y up, the top left corner is (min.x, max.y).
  const glm::vec2 topLeft = ToDraw({clip.min.x, clip.max.y});
  const glm::vec2 size = clip.size() * scale();
  return {topLeft.x, topLeft.y, size.x, size.y};
}

}  // namespace eng
