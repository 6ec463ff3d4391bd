#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiBox.h"

namespace eng {

class Entity;

// The layout of an interface entity inside its parent's rect, in canvas
// reference pixels with y up. Anchors, pivot: 0..1 of the parent's rect from its
// bottom left. The rect's size is the span between the anchors plus sizeDelta;
// its pivot sits at the anchors' point (the pivot's share of the way from
// anchorMin to anchorMax) moved by anchoredPosition. An entity without a UiRect
// covers its parent's rect; the Canvas entity is the root.
class UiRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  const ClassInfo& GetClassInfo() const override;

  UiBox Compute(const UiBox& parentRect) const;
  // Resolved through the parents up to the canvas, for the running engine's screen.
  UiBox ReferenceRect() const;
  // The same in screen pixels with the origin at the top left, as drawn.
  UiBox ScreenRect() const;

  // Anchored at one point of the parent, with the pivot at the same point of
  // this rect: Place({0.5f, 1.0f}, {0, -40}, {600, 120}) hangs a bar 40 px below the top.
  UiRect& Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  // Covering the parent, inset by the given margins.
  UiRect& Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

  // The rect of any entity below a canvas (its UiRect's, else its parent's).
  static UiBox Resolve(const Entity& entity, const Screen& screen);
  // The entity's UiRect, added when it has none.
  static UiRect& Of(Entity& entity);
  static UiRect& Of(Component& component);
};

}  // namespace eng
