#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWidget.h"

namespace eng {

// The on-screen stick: a circular base (the largest circle in this widget's
// rect) with a knob dragged inside it. The deflection is the knob's offset over
// the base radius, y up, clamped to the unit circle, and back to zero on
// release. While no touch drives it, it reports the input's stick deflection
// (keys, gamepad, scripts) instead.
class Joystick : public Component, public UiWidget {
 public:
  // Moved to show the deflection; anchor it at the base's centre.
  Weak<UiRect> knob;
  // The knob's travel as a share of the base radius.
  float knobTravel = 1.0f;

  const ClassInfo& GetClassInfo() const override;
  float Horizontal() const { return Deflection().x; }
  float Vertical() const { return Deflection().y; }
  glm::vec2 Deflection() const;
  bool driven() const { return drivenBy_ >= 0; }

  // The deflection a touch at `point` gives a base filling `rect` (reference pixels).
  static glm::vec2 DeflectionAt(glm::vec2 point, const UiBox& rect);
  static float BaseRadius(const UiBox& rect) { return 0.5f * glm::min(rect.width(), rect.height()); }

  bool HitTest(glm::vec2 point, const UiContext& context) const override;
  bool HandlesTouches() const override { return true; }
  bool WantsDrag() const override { return true; }
  void OnTouch(const UiTouch& touch, const UiBox& rect) override;

 protected:
  void OnDisable() override;
  void LateUpdate() override { ShowKnob(); }

 private:
  void ShowKnob();

  int drivenBy_ = -1;
  glm::vec2 touchDeflection_{0.0f};
};

}  // namespace eng
