#pragma once

#include <glm/glm.hpp>

#include "engine/ui/UiBox.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiTouch.h"

namespace eng {

// What a canvas asks of the interface components below it. Widgets are drawn
// in hierarchy order; a touch goes to the last one drawn under it whose
// IsRaycastTarget() holds, and from there to the nearest touch handler at or
// above it in the hierarchy (a label passes its touches to its button). A
// raycast target without a handler above it just keeps the touch from the game.
class UiWidget {
 public:
  virtual ~UiWidget() = default;

  virtual void Draw(DrawList& /*list*/, const UiContext& /*context*/) const {}

  virtual bool IsRaycastTarget() const { return HandlesTouches(); }
  virtual bool HitTest(glm::vec2 point, const UiContext& context) const { return context.Reaches(point); }

  // Handlers receive every phase of the touches that reach them; `rect` is their
  // current rect in reference pixels.
  virtual bool HandlesTouches() const { return false; }
  virtual void OnTouch(const UiTouch& /*touch*/, const UiBox& /*rect*/) {}
  // Handlers that follow a drag keep it; from the others (buttons) an enclosing
  // dragging handler (a scroll view) takes a touch once it travels far enough.
  virtual bool WantsDrag() const { return false; }

  virtual void OnFocusLost() {}

  // Descendants are clipped to this widget's rect.
  virtual bool ClipsChildren() const { return false; }

  // While a popup is open (a dropdown's list) it is drawn over the whole canvas
  // and its owner takes every touch that begins, wherever it lands, so that a
  // tap outside can close it.
  virtual bool HasOpenPopup() const { return false; }
  virtual void DrawPopup(DrawList& /*list*/, const UiContext& /*context*/) const {}
};

}  // namespace eng
