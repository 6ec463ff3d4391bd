#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWidget.h"

namespace eng {

// A caption showing the chosen option; a tap opens the list of options below it
// (above it when there is no room below), a tap on an option picks it and
// closes the list, a tap anywhere else just closes it.
class Dropdown : public Component, public UiWidget {
 public:
  std::vector<std::string> options;
  // Index into options; out-of-range values are clamped.
  int value = 0;
  bool interactable = true;
  std::function<void(int)> onValueChanged;
  float fontSize = 40.0f;
  float padding = 16.0f;
  // Height of one option in the list; 0: the dropdown's own height.
  float itemHeight = 0.0f;
  Color textColor = Color::Black();
  Color listColor = Color::White();
  Color selectedColor{0.8f, 0.87f, 1.0f, 1.0f};
  // Where the caption goes; the dropdown draws it itself when left empty.
  Weak<Text> captionText;

  const ClassInfo& GetClassInfo() const override;
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // The option shown: value clamped into the options, empty when there are none.
  std::string Caption() const;
  int ClampIndex(int index) const;

  bool isOpen() const { return open_; }
  void Show();
  void Hide();
  // The list entry of an option, in reference pixels, for the dropdown at `rect`.
  UiBox ItemBox(int index, const UiBox& rect) const;
  // The option under a point, -1 for none.
  int ItemAt(glm::vec2 point, const UiBox& rect) const;

  void Draw(DrawList& list, const UiContext& context) const override;
  bool HandlesTouches() const override { return true; }
  void OnTouch(const UiTouch& touch, const UiBox& rect) override;
  bool HasOpenPopup() const override { return open_; }
  void DrawPopup(DrawList& list, const UiContext& context) const override;

 protected:
  void OnDisable() override;
  void LateUpdate() override { ShowCaption(); }

 private:
  float RowHeight(const UiBox& rect) const { return itemHeight > 0.0f ? itemHeight : rect.height(); }
  bool OpensAbove(const UiBox& rect) const;
  void ShowCaption();

  bool open_ = false;
  int heldBy_ = -1;
  // The option a touch began on while the list was open (-1: none).
  int pressedItem_ = -1;
};

}  // namespace eng
