/*
 * Keeps a value within its range and mirrors it in the fill image and the handle. A touch goes
 * through ValueAt to SetValue, which clamps, shows and then notifies. ShowValue runs again in
 * LateUpdate, so a value or limit written directly to a field is shown clamped, though the field
 * itself is left as written.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

const ClassInfo& Slider::GetClassInfo() const {
  static const ClassInfo info("Slider", &Component::GetClassInfo());
  return info;
}

// Accepts limits in either order, since std::clamp needs low <= high.
float Slider::Clamp(float raw) const {
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  const float clamped = std::clamp(raw, low, high);
  if (!wholeNumbers) return clamped;
  const float lowestWhole = std::ceil(low);
  const float highestWhole = std::floor(high);
  // A range without a whole number in it keeps its lower end.
  if (lowestWhole > highestWhole) return low;
  // Rounding can leave the range, hence the second clamp: in 0.4..3.6, 3.6 rounds to 4 and comes
  // back to 3.
  return std::clamp(std::round(clamped), lowestWhole, highestWhole);
}

void Slider::SetValue(float newValue) {
  const float previous = value;
  SetValueWithoutNotify(newValue);
  // Compared after clamping, so pushing past a limit already reached does not notify.
  if (value == previous) return;
  const std::function<void(float)> handler = onValueChanged;
  if (handler) handler(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
  value = Clamp(newValue);
  ShowValue();
}

float Slider::NormalizedValue() const {
  // Equal limits would divide by zero below. Reversed ones work: from 10 to 0, a value of 7.5
  // gives 0.25.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((Clamp(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float Slider::ValueAt(float x, const UiBox& rect) const {
  const float across = rect.width() > 0.0f ? std::clamp((x - rect.min.x) / rect.width(), 0.0f, 1.0f) : 0.0f;
  return Clamp(minValue + (maxValue - minValue) * across);
}

void Slider::OnTouch(const UiTouch& touch, const UiBox& rect) {
  switch (touch.phase) {
    case TouchPhase::Began:
      if (!interactable || draggedBy_ >= 0) return;
      draggedBy_ = touch.fingerId;
      SetValue(ValueAt(touch.position.x, rect));
      return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
    case TouchPhase::Ended:
      if (draggedBy_ != touch.fingerId) return;
      // A slider made non-interactable during a drag keeps its finger but stops changing.
      if (interactable) SetValue(ValueAt(touch.position.x, rect));
      if (touch.phase == TouchPhase::Ended) draggedBy_ = -1;
      return;
    case TouchPhase::Canceled:
      if (draggedBy_ == touch.fingerId) draggedBy_ = -1;
      return;
  }
}

void Slider::ShowValue() {
  const float shown = NormalizedValue();
  if (Image* fill = fillImage.Get()) fill->fillAmount = shown;
  if (UiRect* knob = handle.Get()) {
    knob->anchorMin.x = shown;
    knob->anchorMax.x = shown;
    knob->anchoredPosition.x = 0.0f;
  }
}

}  // namespace eng
