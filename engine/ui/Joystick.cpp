/*
 * Lets one finger at a time drive a stick and otherwise falls back to the input's deflection.
 * OnTouch records the finger and its deflection, Deflection chooses between the two sources, and
 * ShowKnob moves the knob to match, both after a handled touch and in LateUpdate.
 */
#include "engine/ui/Joystick.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

glm::vec2 ClampToUnitCircle(glm::vec2 v) {
  const float length = glm::length(v);
  // Shorter vectors pass unchanged, which keeps partial deflection and never divides by a zero
  // length.
  return length > 1.0f ? v / length : v;
}

}  // namespace

const ClassInfo& Joystick::GetClassInfo() const {
  static const ClassInfo info("Joystick", &Component::GetClassInfo());
  return info;
}

glm::vec2 Joystick::Deflection() const {
  if (driven()) return touchDeflection_;
  const Input* input = Input::Get();
  return input ? ClampToUnitCircle(input->stickDeflection()) : glm::vec2(0.0f);
}

// With a radius of 100, a touch 60 right and 80 up gives (0.6, 0.8); one 300 to the right gives
// (1, 0).
glm::vec2 Joystick::DeflectionAt(glm::vec2 point, const UiBox& rect) {
  const float radius = BaseRadius(rect);
  if (radius <= 0.0f) return glm::vec2(0.0f);
  return ClampToUnitCircle((point - rect.center()) / radius);
}

bool Joystick::HitTest(glm::vec2 point, const UiContext& context) const {
  const float radius = BaseRadius(context.rect);
  const glm::vec2 offset = point - context.rect.center();
  // Squared lengths are compared, so no root is needed; the corners of the rect outside the circle
  // take no touch.
  return glm::dot(offset, offset) <= radius * radius && (!context.clipped || context.clip.Contains(point));
}

void Joystick::OnTouch(const UiTouch& touch, const UiBox& rect) {
  if (touch.phase == TouchPhase::Began) {
    // A further finger cannot take over a stick that is already held.
    if (driven()) return;
    drivenBy_ = touch.fingerId;
  }
  if (touch.fingerId != drivenBy_) return;
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    drivenBy_ = -1;
    touchDeflection_ = glm::vec2(0.0f);
  } else {
    touchDeflection_ = DeflectionAt(touch.position, rect);
  }
  ShowKnob();
}

void Joystick::OnDisable() {
  drivenBy_ = -1;
  touchDeflection_ = glm::vec2(0.0f);
}

void Joystick::ShowKnob() {
  UiRect* handle = knob.Get();
  if (!handle) return;
  const UiBox base = UiRect::Resolve(entity(), Canvas::CurrentScreen());
  handle->anchoredPosition = Deflection() * BaseRadius(base) * knobTravel;
}

}  // namespace eng
