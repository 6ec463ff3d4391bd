#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiContext.h"

namespace eng {

class UiWidget;

// The root of an interface: 1080 × 1920 reference pixels scaled to the screen by
// its height and centred across it, so a narrower screen shows less width and
// the anchors follow. A wider screen keeps the 9:16 column in its middle, so
// nothing is pinned to the far corners of a landscape window; images that
// cover the screen reach past the column to its edges. Reference points have y up from the bottom of the canvas
// and x = 540 at the screen's centre; the script's canvas pixels are the same
// with y measured down from the top.
class Canvas : public Component, public OverlayDrawable {
 public:
  // Canvases with a higher order are drawn later, over the others (and so take touches first).
  int sortOrder = 0;

  const ClassInfo& GetClassInfo() const override;
  int overlayOrder() const override { return sortOrder; }
  void DrawOverlay(DrawList& list, const Screen& screen) const override;

  struct Visit {
    UiWidget& widget;
    Component& component;
    const UiContext& context;
    bool popup;
  };
  // Every active and enabled widget below this canvas in drawing order, then the open popups.
  // Nested canvases are left to themselves.
  void Walk(const Screen& screen, const std::function<void(const Visit&)>& visit) const;

  // The active and enabled canvases of the live scenes, in drawing order.
  static std::vector<Canvas*> ActiveCanvases();
  // The running engine's screen, or the default (headless) one.
  static Screen CurrentScreen();

  // Screen pixels per reference pixel; 1 for a screen without height (a minimised window).
  static float Scale(const Screen& screen) { return screen.height > 0 ? screen.CanvasScale() : 1.0f; }
  // The canvas's layout rect in reference pixels: what the screen shows of it, at most 9:16 wide.
  static UiBox ReferenceRect(const Screen& screen);
  // All the screen shows, in reference pixels; wider than ReferenceRect on screens wider than 9:16.
  static UiBox VisibleRect(const Screen& screen);
  // Screen pixels (origin bottom left, as touches are) to reference points and back.
  static glm::vec2 ScreenToReference(const Screen& screen, glm::vec2 screenPoint);
  static glm::vec2 ReferenceToScreen(const Screen& screen, glm::vec2 reference);
  // A reference point to screen pixels with the origin at the top left, as drawn.
  static glm::vec2 ReferenceToDraw(const Screen& screen, glm::vec2 reference);
  // Canvas pixels as scripts give them (origin top left) to a reference point.
  static glm::vec2 CanvasPixelToReference(glm::vec2 canvasPixel) {
    return {canvasPixel.x, Screen::kCanvasHeight - canvasPixel.y};
  }

 private:
  struct Popup {
    UiWidget* widget;
    Component* component;
    UiContext context;
  };
  void WalkEntity(Entity& entity, const UiContext& parent, bool isRoot, const std::function<void(const Visit&)>& visit,
                  std::vector<Popup>& popups) const;
};

}  // namespace eng
