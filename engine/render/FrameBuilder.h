#pragma once

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace eng {

class Engine;
class WorldDrawable;
class OverlayDrawable;

// Gathers a frame's draws from the live scenes: the main camera's background,
// every running world drawable by sorting order through that camera, then every
// running overlay by overlay order. Ties keep scene order; off-screen quads and
// meshes are dropped.
class FrameBuilder {
 public:
  void Build(Engine& engine, const Screen& screen, DrawList& out);

 private:
  template <class T>
  struct Ordered {
    int order;
    const T* drawable;
  };
  void Gather(Engine& engine);
  static void CullFrom(DrawList& list, std::size_t first, const Screen& screen);

  // Kept between frames so a frame allocates nothing once warm.
  std::vector<Ordered<WorldDrawable>> world_;
  std::vector<Ordered<OverlayDrawable>> overlays_;
};

}  // namespace eng
