#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace eng {

class Component;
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

  // Where a drawable stands in scene order: the persistent scene first, then the active one; entities by
  // slot, components in the order they were added.
  struct SceneOrder {
    int scene;
    std::size_t slot;
    std::size_t index;
    Component* component;
    bool operator<(const SceneOrder& o) const {
      if (scene != o.scene) return scene < o.scene;
      return slot != o.slot ? slot < o.slot : index < o.index;
    }
  };

  // Kept between frames so a frame allocates nothing once warm.
  std::vector<SceneOrder> drawables_;
  std::vector<Ordered<WorldDrawable>> world_;
  std::vector<Ordered<OverlayDrawable>> overlays_;
};

}  // namespace eng
