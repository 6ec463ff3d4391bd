/*
 * Walks an entity tree to produce widget visits in drawing order, and converts between reference,
 * screen and draw pixels. Drawing goes through Walk, which hands a UiContext down the tree by
 * copy, so a parent's rect and clip reach its descendants without leaking to siblings. The
 * conversions share Scale and measure x from the screen's centre, so the layout rect and the touch
 * and draw positions agree.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWidget.h"

namespace eng {

const ClassInfo& Canvas::GetClassInfo() const {
  static const ClassInfo info("Canvas", &Component::GetClassInfo());
  return info;
}

void Canvas::DrawOverlay(DrawList& list, const Screen& screen) const {
  Walk(screen, [&list](const Visit& visit) {
    if (visit.popup) {
      visit.widget.DrawPopup(list, visit.context);
    } else {
      visit.widget.Draw(list, visit.context);
    }
  });
}

void Canvas::Walk(const Screen& screen, const std::function<void(const Visit&)>& visit) const {
  UiContext root;
  root.screen = screen;
  root.canvas = this;
  root.rect = ReferenceRect(screen);
  root.clip = root.rect;
  root.visible = VisibleRect(screen);
  // Popups are gathered during the descent and visited after it, which puts them over every
  // ordinary widget of this canvas. Each entry holds its own copy of the context, because the one
  // WalkEntity built is gone by then.
  std::vector<Popup> popups;
  WalkEntity(entity(), root, true, visit, popups);
  for (const Popup& popup : popups) visit(Visit{*popup.widget, *popup.component, popup.context, true});
}

void Canvas::WalkEntity(Entity& e, const UiContext& parent, bool isRoot, const std::function<void(const Visit&)>& visit,
                        std::vector<Popup>& popups) const {
  if (!e.activeInHierarchy()) return;
  if (!isRoot && e.GetComponent<Canvas>()) return;
  UiContext context = parent;
  // The root keeps the reference rect even if it has a UiRect; an entity without one passes its
  // parent's rect on unchanged.
  if (const UiRect* layout = e.GetComponent<UiRect>(); layout && !isRoot) context.rect = layout->Compute(parent.rect);
  bool clipsChildren = false;
  for (std::size_t i = 0; i < e.componentCount(); ++i) {
    Component& component = e.componentAt(i);
    auto* widget = dynamic_cast<UiWidget*>(&component);
    // A disabled widget is skipped and does not clip, but the entity's children are still walked;
    // only an inactive entity ends the descent.
    if (!widget || !component.isActiveAndEnabled()) continue;
    visit(Visit{*widget, component, context, false});
    if (widget->HasOpenPopup()) popups.push_back({widget, &component, context});
    clipsChildren = clipsChildren || widget->ClipsChildren();
  }
  // Clipping applies to the children alone: widgets on the clipping entity itself were visited
  // with the parent's clip. An empty intersection drops the whole subtree, and with it any popup
  // open inside.
  UiContext childContext = context;
  if (clipsChildren) {
    childContext.clip = context.clip.Intersect(context.rect);
    childContext.clipped = true;
    if (childContext.clip.IsEmpty()) return;
  }
  for (Entity* child : e.children()) WalkEntity(*child, childContext, false, visit, popups);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> canvases;
  if (!Engine::HasCurrent()) return canvases;
  Engine::Current().ForEachEntity([&canvases](Entity& e) {
    if (!e.activeInHierarchy()) return;
    for (Canvas* canvas : e.GetComponents<Canvas>()) {
      if (canvas->isActiveAndEnabled()) canvases.push_back(canvas);
    }
  });
  // Stable, so canvases with equal sortOrder keep the order in which the engine lists their
  // entities.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

Screen Canvas::CurrentScreen() {
  if (Engine::HasCurrent()) {
    if (const Screen* live = Engine::Current().GetService<Screen>()) return *live;
  }
  return Screen{};
}

UiBox Canvas::ReferenceRect(const Screen& screen) {
  const UiBox visible = VisibleRect(screen);
  if (visible.width() <= Screen::kCanvasWidth) return visible;
  return {{0.0f, 0.0f}, {Screen::kCanvasWidth, Screen::kCanvasHeight}};
}

// On a 1920 × 1080 screen the scale is 0.5625, so about 3413 reference pixels are visible, from x
// = -1167 to 2247; ReferenceRect then keeps only 0 to 1080. On a 900 × 1920 screen both give 90 to
// 990.
UiBox Canvas::VisibleRect(const Screen& screen) {
  const float width = static_cast<float>(screen.width) / Scale(screen);
  const float centerX = Screen::kCanvasWidth * 0.5f;
  return {{centerX - width * 0.5f, 0.0f}, {centerX + width * 0.5f, Screen::kCanvasHeight}};
}

glm::vec2 Canvas::ScreenToReference(const Screen& screen, glm::vec2 screenPoint) {
  const float scale = Scale(screen);
  return {(screenPoint.x - static_cast<float>(screen.width) * 0.5f) / scale + Screen::kCanvasWidth * 0.5f,
          screenPoint.y / scale};
}

glm::vec2 Canvas::ReferenceToScreen(const Screen& screen, glm::vec2 reference) {
  const float scale = Scale(screen);
  return {(reference.x - Screen::kCanvasWidth * 0.5f) * scale + static_cast<float>(screen.width) * 0.5f,
          reference.y * scale};
}

glm::vec2 Canvas::ReferenceToDraw(const Screen& screen, glm::vec2 reference) {
  const glm::vec2 bottomUp = ReferenceToScreen(screen, reference);
  return {bottomUp.x, static_cast<float>(screen.height) - bottomUp.y};
}

}  // namespace eng
