/*
 * Turns anchors, pivot and offsets into boxes by climbing from an entity to its canvas. Resolve
 * recurses to the top first and computes on the way back, so a parent's box is known before its
 * child's. Nothing is cached: a changed field shows in the next query, and each query costs a walk
 * up the hierarchy.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace eng {

const ClassInfo& UiRect::GetClassInfo() const {
  static const ClassInfo info("UiRect", &Component::GetClassInfo());
  return info;
}

UiBox UiRect::Compute(const UiBox& parentRect) const {
  const glm::vec2 parentSize = parentRect.size();
  const glm::vec2 low = parentRect.min + anchorMin * parentSize;
  const glm::vec2 high = parentRect.min + anchorMax * parentSize;
  // The entity's own transform moves and scales the rect about its pivot, so
  // code and animations can slide or pop an element without touching its layout.
  const Transform& own = entity().transform();
  const glm::vec2 offset{own.localPosition().x, own.localPosition().y};
  const glm::vec2 scale{own.localScale().x, own.localScale().y};
  const glm::vec2 size = (high - low + sizeDelta) * scale;
  // In a 1000 by 2000 parent at the origin, Place({0.5f, 1.0f}, {0, -40}, {600, 120}) puts the
  // pivot at (500, 1960) and the box from (200, 1840) to (800, 1960).
  const glm::vec2 pivotPoint = low + (high - low) * pivot + anchoredPosition + offset;
  const glm::vec2 min = pivotPoint - size * pivot;
  return {min, min + size};
}

UiBox UiRect::ReferenceRect() const { return Resolve(entity(), Canvas::CurrentScreen()); }

UiBox UiRect::ScreenRect() const {
  const Screen screen = Canvas::CurrentScreen();
  const UiBox reference = Resolve(entity(), screen);
  // The y axis flips between the two spaces, so the top left corner pairs the smallest x with the
  // largest y.
  const glm::vec2 topLeft = Canvas::ReferenceToDraw(screen, {reference.min.x, reference.max.y});
  const glm::vec2 bottomRight = Canvas::ReferenceToDraw(screen, {reference.max.x, reference.min.y});
  return {topLeft, bottomRight};
}

UiRect& UiRect::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchor;
  anchorMax = anchor;
  pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

UiRect& UiRect::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(bottom + top)};
  // Uneven margins move the centre by half their difference: left 30 and right 10 make the rect 40
  // narrower and shift it 10 to the right.
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  return *this;
}

UiBox UiRect::Resolve(const Entity& entity, const Screen& screen) {
  // Tested before the parent and the UiRect, so a canvas entity fills the reference rect whatever
  // layout it carries.
  if (entity.GetComponent<Canvas>()) return Canvas::ReferenceRect(screen);
  const UiBox parentRect = entity.parent() ? Resolve(*entity.parent(), screen) : Canvas::ReferenceRect(screen);
  if (const UiRect* own = entity.GetComponent<UiRect>()) return own->Compute(parentRect);
  return parentRect;
}

UiRect& UiRect::Of(Entity& entity) {
  if (UiRect* own = entity.GetComponent<UiRect>()) return *own;
  return entity.AddComponent<UiRect>();
}

UiRect& UiRect::Of(Component& component) { return Of(component.entity()); }

}  // namespace eng
