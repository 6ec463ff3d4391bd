/*
 * Slides a content strip sideways under a fixed viewport, driven by one normalized position.
 * Touches become sideways steps in DragBy, which turns the strip's new left edge into a position
 * and hands it to SetNormalizedPosition; MoveContent then does the placing. MoveContent also runs
 * in LateUpdate, so a position written directly to the field, or a change of size, takes effect
 * too.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace eng {

const ClassInfo& ScrollView::GetClassInfo() const {
  static const ClassInfo info("ScrollView", &Component::GetClassInfo());
  return info;
}

float ScrollView::ScrollRange(float contentWidth, float viewportWidth) {
  return std::max(0.0f, contentWidth - viewportWidth);
}

float ScrollView::PositionForContentLeft(float contentLeft, float viewportLeft, float contentWidth,
                                         float viewportWidth) {
  const float range = ScrollRange(contentWidth, viewportWidth);
  if (range <= 0.0f) return 0.0f;
  // With a viewport 1000 wide starting at -500 and content 1600 wide, the range is 600; a content
  // left of -650 gives 150 / 600 = 0.25.
  return std::clamp((viewportLeft - contentLeft) / range, 0.0f, 1.0f);
}

float ScrollView::ContentLeftForPosition(float position, float viewportLeft, float contentWidth, float viewportWidth) {
  return viewportLeft - std::clamp(position, 0.0f, 1.0f) * ScrollRange(contentWidth, viewportWidth);
}

void ScrollView::SetNormalizedPosition(float position) {
  const float previous = horizontalNormalizedPosition;
  horizontalNormalizedPosition = std::clamp(position, 0.0f, 1.0f);
  MoveContent();
  // Compared after MoveContent, which resets the position to 0 when the content fits, so such a
  // call from 0 notifies nobody.
  if (horizontalNormalizedPosition == previous) return;
  const std::function<void(float)> handler = onValueChanged;
  if (handler) handler(horizontalNormalizedPosition);
}

void ScrollView::MoveContent() {
  UiRect* strip = content.Get();
  if (!strip) return;
  const UiBox viewport = UiRect::Resolve(entity(), Canvas::CurrentScreen());
  const UiBox placed = strip->ReferenceRect();
  if (ScrollRange(placed.width(), viewport.width()) <= 0.0f) horizontalNormalizedPosition = 0.0f;
  horizontalNormalizedPosition = std::clamp(horizontalNormalizedPosition, 0.0f, 1.0f);
  const float left =
      ContentLeftForPosition(horizontalNormalizedPosition, viewport.min.x, placed.width(), viewport.width());
  // Shifts by the gap between wanted and current left edge, whatever the strip's anchors are;
  // repeating it adds nothing.
  strip->anchoredPosition.x += left - placed.min.x;
}

void ScrollView::DragBy(float dx) {
  UiRect* strip = content.Get();
  if (!strip || dx == 0.0f) return;
  const UiBox viewport = UiRect::Resolve(entity(), Canvas::CurrentScreen());
  const UiBox placed = strip->ReferenceRect();
  SetNormalizedPosition(PositionForContentLeft(placed.min.x + dx, viewport.min.x, placed.width(), viewport.width()));
}

void ScrollView::OnTouch(const UiTouch& touch, const UiBox& /*rect*/) {
  switch (touch.phase) {
    case TouchPhase::Began:
      // The first finger owns the drag; others are ignored until it lifts or is cancelled.
      if (draggedBy_ >= 0) return;
      draggedBy_ = touch.fingerId;
      lastX_ = touch.position.x;
      return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
    case TouchPhase::Ended:
      if (draggedBy_ != touch.fingerId) return;
      DragBy(touch.position.x - lastX_);
      lastX_ = touch.position.x;
      if (touch.phase == TouchPhase::Ended) draggedBy_ = -1;
      return;
    case TouchPhase::Canceled:
      if (draggedBy_ == touch.fingerId) draggedBy_ = -1;
      return;
  }
}

}  // namespace eng
