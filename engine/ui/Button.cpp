/*
 * Turns touches into clicks and shows the button's state on its target image. OnTouch tracks one
 * finger in heldBy_, where -1 means none, and calls Press when that finger lifts inside the rect.
 * ShowState derives the image's tint and scale from interactable and heldBy_, and LateUpdate
 * repeats it so that outside changes to interactable show up. Draw adds only the focus ring.
 */
#include "engine/ui/Button.h"

#include "engine/core/Entity.h"
#include "engine/ui/UiSystem.h"

namespace eng {

const ClassInfo& Button::GetClassInfo() const {
  static const ClassInfo info("Button", &Component::GetClassInfo());
  return info;
}

void Button::Draw(DrawList& list, const UiContext& context) const {
  const UiSystem* ui = UiSystem::Find();
  if (!ui || ui->focusedButton() != this || context.rect.IsEmpty()) return;
  const float gap = focusRingGap;
  const float width = focusRingWidth;
  // With a gap of 8 and a width of 10, a rect from 100 to 200 gives an inner edge of 92 to 208 and
  // an outer one of 82 to 218. The side bars stop at the inner edge, so a translucent ring has no
  // darker corners.
  const UiBox inner{context.rect.min - glm::vec2(gap), context.rect.max + glm::vec2(gap)};
  const UiBox outer{inner.min - glm::vec2(width), inner.max + glm::vec2(width)};
  // Four bars: the top and bottom ones span the corners.
  const UiBox bars[] = {{{outer.min.x, inner.max.y}, outer.max},
                        {outer.min, {outer.max.x, inner.min.y}},
                        {{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}},
                        {{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}};
  for (const UiBox& bar : bars) {
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    context.Place(item, bar);
    item.color = focusRingColor;
    list.Add(std::move(item));
  }
}

void Button::Awake() {
  if (!targetImage) targetImage = entity().GetComponent<Image>();
}

bool Button::Press() {
  if (!interactable) return false;
  // A copy: the handler may replace onClick, or deactivate or destroy this button.
  const std::function<void()> handler = onClick;
  if (handler) handler();
  // No member is touched after the handler, since this button may be gone.
  return true;
}

void Button::OnTouch(const UiTouch& touch, const UiBox& rect) {
  switch (touch.phase) {
    case TouchPhase::Began:
      // A second finger is ignored while the first holds the button.
      if (interactable && !held()) heldBy_ = touch.fingerId;
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // Sliding back does not resume the hold, so lifting then clicks nothing.
      if (heldBy_ == touch.fingerId && !rect.Contains(touch.position)) Release();
      break;
    case TouchPhase::Ended:
      if (heldBy_ == touch.fingerId) {
        // Released before Press, because the handler may destroy this button. The return below
        // skips ShowState for the same reason.
        Release();
        if (rect.Contains(touch.position)) Press();
      }
      return;
    case TouchPhase::Canceled:
      if (heldBy_ == touch.fingerId) Release();
      break;
  }
  ShowState();
}

void Button::OnDisable() {
  heldBy_ = -1;
  // Set directly, since ShowState would leave the disabled tint on a button that is not
  // interactable.
  if (Image* image = targetImage.Get()) image->SetPressFeedback(Color::White(), 1.0f);
}

void Button::Release() {
  heldBy_ = -1;
  ShowState();
}

void Button::ShowState() {
  Image* image = targetImage.Get();
  if (!image) return;
  if (!interactable) {
    image->SetPressFeedback(disabledTint, 1.0f);
  } else if (held()) {
    image->SetPressFeedback(pressedTint, pressedScale);
  } else {
    image->SetPressFeedback(Color::White(), 1.0f);
  }
}

}  // namespace eng
