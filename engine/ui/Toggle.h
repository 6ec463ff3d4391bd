#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiWidget.h"

namespace eng {

// An on/off switch: a tap (a touch that begins and ends on it) flips it, and
// the checkmark image is shown while it is on.
class Toggle : public Component, public UiWidget {
 public:
  bool isOn = false;
  bool interactable = true;
  std::function<void(bool)> onValueChanged;
  Weak<Image> checkmark;

  const ClassInfo& GetClassInfo() const override;
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  bool HandlesTouches() const override { return true; }
  void OnTouch(const UiTouch& touch, const UiBox& rect) override;

 protected:
  void OnEnable() override { ShowState(); }
  void OnDisable() override { heldBy_ = -1; }
  void LateUpdate() override { ShowState(); }

 private:
  void ShowState();

  int heldBy_ = -1;
};

}  // namespace eng
