#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/input/PressTarget.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiWidget.h"

namespace eng {

// Clicks when a touch that began on it ends on it; a touch that leaves it on
// the way cancels the click. While held, the target image is drawn darker and
// slightly smaller. While the arrow keys' focus is on it, a ring is drawn round it.
class Button : public Component, public UiWidget, public PressTarget {
 public:
  std::function<void()> onClick;
  bool interactable = true;
  // The image that shows the press; the entity's own Image when left empty.
  Weak<Image> targetImage;
  Color pressedTint{0.75f, 0.75f, 0.75f, 1.0f};
  float pressedScale = 0.95f;
  Color disabledTint{0.8f, 0.8f, 0.8f, 0.5f};
  // The focus ring: its colour, its width and its distance from the button's rect (reference pixels).
  Color focusRingColor{1.0f, 0.84f, 0.29f, 1.0f};
  float focusRingWidth = 10.0f;
  float focusRingGap = 8.0f;

  const ClassInfo& GetClassInfo() const override;
  void Draw(DrawList& list, const UiContext& context) const override;
  // Runs onClick; false, doing nothing, when not interactable.
  bool Press() override;
  bool held() const { return heldBy_ >= 0; }

  bool HandlesTouches() const override { return true; }
  void OnTouch(const UiTouch& touch, const UiBox& rect) override;

 protected:
  void Awake() override;
  void OnEnable() override { ShowState(); }
  void OnDisable() override;
  void LateUpdate() override { ShowState(); }

 private:
  void Release();
  void ShowState();

  int heldBy_ = -1;
};

}  // namespace eng
