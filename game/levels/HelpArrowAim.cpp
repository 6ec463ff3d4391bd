/*
 * Places a UI arrow just below an enemy that is visible in the playfield, and puts it back at its
 * starting place when there is none. Start saves that place; Update then chooses afresh each tick,
 * so target never keeps an enemy from an earlier tick.
 */
#include "game/levels/HelpArrowAim.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace game {

const eng::ClassInfo& HelpArrowAim::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<HelpArrowAim>("HelpArrowAim", {});
  return info;
}

void HelpArrowAim::Start() {
  // Must be read before Update moves the arrow, as Update overwrites anchoredPosition.
  if (const eng::UiRect* rect = entity().GetComponent<eng::UiRect>()) restingPosition = rect->anchoredPosition;
}

void HelpArrowAim::Update() {
  eng::UiRect* rect = entity().GetComponent<eng::UiRect>();
  const eng::Camera* camera = eng::Camera::main();
  if (!rect || !camera) return;
  const eng::Screen screen = eng::Canvas::CurrentScreen();
  const eng::UiBox visible = eng::Canvas::VisibleRect(screen);
  // Room for the arrow under the enemy and for the enemy under the band.
  const eng::UiBox playfield{{visible.min.x, visible.min.y + gap}, {visible.max.x, visible.max.y - playfieldTop}};
  const glm::vec2 centre{eng::Screen::kCanvasWidth * 0.5f, eng::Screen::kCanvasHeight * 0.5f};
  target.Reset();
  // List order decides, not distance: the first active enemy inside the playfield wins.
  for (const eng::Weak<eng::Entity>& weak : enemies) {
    eng::Entity* enemy = weak.Get();
    if (!enemy || !enemy->activeInHierarchy()) continue;
    const glm::vec3 onScreen = camera->WorldToScreenPoint(enemy->transform().position());
    const glm::vec2 reference = eng::Canvas::ScreenToReference(screen, {onScreen.x, onScreen.y});
    if (!playfield.Contains(reference)) continue;
    target.Reset(enemy);
    // Subtracting the centre turns canvas coordinates into an offset from the middle: an enemy
    // exactly there puts the arrow at (0, -gap).
    rect->anchoredPosition = reference - centre - glm::vec2(0.0f, gap);
    return;
  }
  rect->anchoredPosition = restingPosition;
}

}  // namespace game
