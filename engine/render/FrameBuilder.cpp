#include "engine/render/FrameBuilder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ScreenCulling.h"

namespace eng {

void FrameBuilder::Build(Engine& engine, const Screen& screen, DrawList& out) {
  out.Clear();
  Gather(engine);
  const Camera* camera = Camera::main();
  out.background = camera ? camera->backgroundColor : Color::Black();
  auto byOrder = [](const auto& a, const auto& b) { return a.order < b.order; };
  if (camera) {
    std::stable_sort(world_.begin(), world_.end(), byOrder);
    for (const auto& entry : world_) {
      const std::size_t first = out.size();
      entry.drawable->DrawWorld(out, *camera, screen);
      CullFrom(out, first, screen);
    }
  }
  std::stable_sort(overlays_.begin(), overlays_.end(), byOrder);
  for (const auto& entry : overlays_) {
    const std::size_t first = out.size();
    entry.drawable->DrawOverlay(out, screen);
    CullFrom(out, first, screen);
  }
}

void FrameBuilder::Gather(Engine& engine) {
  world_.clear();
  overlays_.clear();
  engine.ForEachEntity([this](Entity& entity) {
    if (!entity.activeInHierarchy()) return;
    for (std::size_t i = 0; i < entity.componentCount(); ++i) {
      Component& component = entity.componentAt(i);
      if (!component.isActiveAndEnabled()) continue;
      if (const auto* world = dynamic_cast<const WorldDrawable*>(&component)) {
        world_.push_back({world->sortingOrder(), world});
      }
      if (const auto* overlay = dynamic_cast<const OverlayDrawable*>(&component)) {
        overlays_.push_back({overlay->overlayOrder(), overlay});
      }
    }
  });
}

void FrameBuilder::CullFrom(DrawList& list, std::size_t first, const Screen& screen) {
  list.RemoveFrom(first, [&screen](const DrawItem& item) { return !ScreenCulling::IsVisible(item, screen); });
}

}  // namespace eng
