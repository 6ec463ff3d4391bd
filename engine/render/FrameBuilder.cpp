/*
 * Turns the live scenes into one draw list. Gather collects the running drawables in scene order
 * and splits them into world and overlay lists; Build then sorts each list by its own order, lets
 * every entry add its items and culls them straight away. The world list comes first, so overlays
 * end up on top.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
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
  // Without a camera the world is skipped, but overlays are still drawn.
  if (camera) {
    // The sort must be stable: two drawables of order 5 keep the scene order Gather gave them.
    std::stable_sort(world_.begin(), world_.end(), byOrder);
    for (const auto& entry : world_) {
      // Marks where this drawable's items begin, so culling tests only those and not the earlier
      // ones again.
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
  drawables_.clear();
  const Scene* persistent = &engine.scenes().persistentScene();
  const Scene* active = engine.scenes().activeScene();
  for (Component* component : engine.runningDrawables()) {
    const Entity& entity = component->entity();
    // Skips components that are switched off and entities already waiting to be destroyed.
    if (!component->isActiveAndEnabled() || !entity.activeInHierarchy() || entity.destroyPending()) continue;
    const Scene* scene = &entity.scene();
    if (scene != persistent && scene != active) continue;
    drawables_.push_back({scene == persistent ? 0 : 1, entity.sceneSlot(), component->componentIndex(), component});
  }
  // Establishes scene order whatever order the engine lists its drawables in: (0, 9, 0) comes
  // before (1, 2, 0).
  std::sort(drawables_.begin(), drawables_.end());
  for (const SceneOrder& drawable : drawables_) {
    if (const auto* world = dynamic_cast<const WorldDrawable*>(drawable.component)) {
      world_.push_back({world->sortingOrder(), world});
    }
    // Not an else: a component that is both kinds goes into both lists.
    if (const auto* overlay = dynamic_cast<const OverlayDrawable*>(drawable.component)) {
      overlays_.push_back({overlay->overlayOrder(), overlay});
    }
  }
}

void FrameBuilder::CullFrom(DrawList& list, std::size_t first, const Screen& screen) {
  list.RemoveFrom(first, [&screen](const DrawItem& item) { return !ScreenCulling::IsVisible(item, screen); });
}

}  // namespace eng
