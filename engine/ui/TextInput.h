#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Color.h"
#include "engine/ui/UiWidget.h"

namespace eng {

// A one-line text field. A tap focuses it; while focused it takes the typed
// text and editing keys of each frame. Enter, or a touch anywhere else, ends
// the edit.
class TextInput : public Component, public UiWidget {
 public:
  std::string text;  // UTF-8
  // The most characters (code points) the field holds; 0: no limit.
  int characterLimit = 0;
  std::string placeholder;
  float fontSize = 40.0f;
  float padding = 16.0f;
  Color textColor = Color::Black();
  Color placeholderColor{0.5f, 0.5f, 0.5f, 1.0f};
  Color caretColor = Color::Black();
  bool interactable = true;
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;

  const ClassInfo& GetClassInfo() const override;
  void Focus();
  // Drops the focus and reports the text through onEndEdit.
  void EndEdit();
  bool isFocused() const { return focused_; }
  // The caret's byte offset in text, always at a character boundary. Text
  // replaced by the scene while editing puts the caret at its end.
  std::size_t caret() const;

  // What this frame's typing does to the field: typed text is inserted first, then the keys apply.
  void ApplyTyping(const std::string& typed, const std::vector<Input::EditKey>& keys);

  void Draw(DrawList& list, const UiContext& context) const override;
  bool HandlesTouches() const override { return true; }
  void OnTouch(const UiTouch& touch, const UiBox& rect) override;
  void OnFocusLost() override { EndEdit(); }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Insert(const std::string& typed);
  void EraseBeforeCaret();
  void NotifyChanged();
  void MoveCaret(std::size_t to);
  bool CaretShown() const;

  bool focused_ = false;
  int tappedBy_ = -1;
  std::size_t caret_ = 0;
  // The text as this field last left it; the caret belongs to that text.
  std::string edited_;
  double focusedAt_ = 0.0;
};

}  // namespace eng
