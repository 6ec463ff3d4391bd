#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWidget.h"

namespace eng {

// A horizontal value picker: a touch on its rect, and its drag, set the value
// from the touch's x across the rect (left edge: minValue, right edge: maxValue).
class Slider : public Component, public UiWidget {
 public:
  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  std::function<void(float)> onValueChanged;
  // Shown parts: a filled image whose fillAmount follows the value, and a
  // handle whose anchors move across the slider.
  Weak<Image> fillImage;
  Weak<UiRect> handle;

  const ClassInfo& GetClassInfo() const override;
  // Clamped to the range (and rounded for whole numbers); notifies when the value changes.
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  // The value as a share of the range, 0..1.
  float NormalizedValue() const;
  // The value a touch at this x (reference pixels) over the rect picks.
  float ValueAt(float x, const UiBox& rect) const;

  bool HandlesTouches() const override { return true; }
  bool WantsDrag() const override { return true; }
  void OnTouch(const UiTouch& touch, const UiBox& rect) override;

 protected:
  void OnEnable() override { ShowValue(); }
  void OnDisable() override { draggedBy_ = -1; }
  void LateUpdate() override { ShowValue(); }

 private:
  float Clamp(float raw) const;
  void ShowValue();

  int draggedBy_ = -1;
};

}  // namespace eng
