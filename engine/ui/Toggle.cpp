/*
 * Flips a state on a completed tap and shows it through the checkmark. OnTouch follows one finger
 * from press to release and calls SetIsOn, which notifies only on a change. LateUpdate shows the
 * state again, so writing isOn directly also works, without a notification.
 */
#include "engine/ui/Toggle.h"

namespace eng {

const ClassInfo& Toggle::GetClassInfo() const {
  static const ClassInfo info("Toggle", &Component::GetClassInfo());
  return info;
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  const std::function<void(bool)> handler = onValueChanged;
  if (handler) handler(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowState();
}

void Toggle::OnTouch(const UiTouch& touch, const UiBox& rect) {
  switch (touch.phase) {
    case TouchPhase::Began:
      if (interactable && heldBy_ < 0) heldBy_ = touch.fingerId;
      return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // Leaving the rect drops the tap, even if the finger returns before lifting.
      if (heldBy_ == touch.fingerId && !rect.Contains(touch.position)) heldBy_ = -1;
      return;
    case TouchPhase::Ended:
      if (heldBy_ != touch.fingerId) return;
      heldBy_ = -1;
      if (rect.Contains(touch.position) && interactable) SetIsOn(!isOn);
      return;
    case TouchPhase::Canceled:
      if (heldBy_ == touch.fingerId) heldBy_ = -1;
      return;
  }
}

void Toggle::ShowState() {
  // Runs every LateUpdate, so the image is touched only when its state differs.
  if (Image* mark = checkmark.Get(); mark && mark->enabled() != isOn) mark->SetEnabled(isOn);
}

}  // namespace eng
