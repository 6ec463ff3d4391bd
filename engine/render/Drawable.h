#pragma once

namespace eng {

class DrawList;
class Camera;
struct Screen;

// A component drawn in the world, through the camera. Lower sorting orders are
// drawn first; equal orders keep scene order.
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual int sortingOrder() const = 0;
  virtual void DrawWorld(DrawList& list, const Camera& camera, const Screen& screen) const = 0;
};

// A component drawn over the world in screen space (an interface canvas and
// everything below it), after every world drawable.
class OverlayDrawable {
 public:
  virtual ~OverlayDrawable() = default;
  virtual int overlayOrder() const { return 0; }
  virtual void DrawOverlay(DrawList& list, const Screen& screen) const = 0;
};

}  // namespace eng
