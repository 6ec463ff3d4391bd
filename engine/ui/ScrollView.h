#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWidget.h"

namespace eng {

// A horizontal strip wider than its viewport (this widget's rect), dragged
// sideways. Position 0 puts the content's left edge at the viewport's left, 1
// its right edge at the viewport's right; content no wider than the viewport
// stays at 0. Everything below is clipped to the viewport.
class ScrollView : public Component, public UiWidget {
 public:
  Weak<UiRect> content;
  float horizontalNormalizedPosition = 0.0f;
  std::function<void(float)> onValueChanged;

  const ClassInfo& GetClassInfo() const override;
  // Clamped to 0..1 (0 when nothing can scroll); moves the content at once.
  void SetNormalizedPosition(float position);

  // How far the content can travel; zero when it fits.
  static float ScrollRange(float contentWidth, float viewportWidth);
  static float PositionForContentLeft(float contentLeft, float viewportLeft, float contentWidth, float viewportWidth);
  static float ContentLeftForPosition(float position, float viewportLeft, float contentWidth, float viewportWidth);

  bool HandlesTouches() const override { return true; }
  bool WantsDrag() const override { return true; }
  bool ClipsChildren() const override { return true; }
  void OnTouch(const UiTouch& touch, const UiBox& rect) override;

 protected:
  void OnDisable() override { draggedBy_ = -1; }
  void LateUpdate() override { MoveContent(); }

 private:
  void MoveContent();
  void DragBy(float dx);

  int draggedBy_ = -1;
  float lastX_ = 0.0f;
};

}  // namespace eng
