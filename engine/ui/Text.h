#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiWidget.h"

namespace eng {

// A label laid out inside its rect. fontSize is in reference pixels and scales
// with the canvas.
class Text : public Component, public UiWidget, public Tintable {
 public:
  std::string text;  // UTF-8, '\n' breaks lines
  float fontSize = 40.0f;
  TextAlign alignment = TextAlign::MiddleCenter;
  Color color = Color::White();
  // Labels let touches through to whatever handles them (their button) by default.
  bool raycastTarget = false;

  const ClassInfo& GetClassInfo() const override;
  void Draw(DrawList& list, const UiContext& context) const override;
  bool IsRaycastTarget() const override { return raycastTarget; }
  Color tint() const override { return color; }
  void SetTint(const Color& c) override { color = c; }

  // The text's draw item in a box (reference pixels); shared with the widgets that draw their own labels.
  static DrawItem LabelItem(const std::string& text, float fontSize, TextAlign alignment, const Color& color,
                            const UiBox& box, const UiContext& context);
};

}  // namespace eng
