/*
 * Edits one line of UTF-8 text at a caret held as a byte offset. A tap calls Focus; from then on
 * Update feeds each frame's input to ApplyTyping, which edits the text, moves the caret and
 * notifies. EndEdit is the single way out of an edit, reached by Enter, by losing the focus or by
 * being disabled. A snapshot of the text taken with each caret move reveals when other code has
 * replaced the text.
 */
#include "engine/ui/TextInput.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace eng {
namespace {

constexpr double kCaretBlinkSeconds = 0.5;
constexpr float kCaretWidth = 3.0f;

}  // namespace

const ClassInfo& TextInput::GetClassInfo() const {
  static const ClassInfo info("TextInput", &Component::GetClassInfo());
  return info;
}

// The stored offset only means something for the text it was set in. If text no longer equals the
// snapshot, the caret falls back to the end.
std::size_t TextInput::caret() const { return text == edited_ ? Utf8::AlignToBoundary(text, caret_) : text.size(); }

void TextInput::MoveCaret(std::size_t to) {
  // Call this after changing text, never before: the snapshot must hold the new text, or caret()
  // would jump to the end.
  caret_ = to;
  edited_ = text;
}

void TextInput::Focus() {
  if (!interactable) return;
  // Focusing an already focused field keeps its caret and blink phase.
  if (!focused_) {
    focused_ = true;
    MoveCaret(text.size());
    if (Engine::HasCurrent()) focusedAt_ = Engine::Current().time().unscaledTime();
  }
  if (UiSystem* ui = UiSystem::Find()) ui->SetFocus(*this);
}

void TextInput::EndEdit() {
  if (!focused_) return;
  // Cleared before anything else is called, so an OnFocusLost that leads back here returns at once
  // and onEndEdit runs once per edit.
  focused_ = false;
  if (UiSystem* ui = UiSystem::Find()) ui->ReleaseFocus(*this);
  // The copy keeps the callable alive if the handler replaces onEndEdit while it runs.
  const std::function<void(const std::string&)> handler = onEndEdit;
  if (handler) handler(text);
}

void TextInput::Update() {
  if (!focused_) return;
  const Input* input = Input::Get();
  if (input) ApplyTyping(input->typedText(), input->editKeys());
}

void TextInput::ApplyTyping(const std::string& typed, const std::vector<Input::EditKey>& keys) {
  if (!focused_) return;
  if (!typed.empty()) Insert(typed);
  for (Input::EditKey key : keys) {
    switch (key) {
      case Input::EditKey::Backspace:
        EraseBeforeCaret();
        break;
      case Input::EditKey::Left:
        MoveCaret(Utf8::PreviousBoundary(text, caret()));
        break;
      case Input::EditKey::Right:
        MoveCaret(Utf8::NextBoundary(text, caret()));
        break;
      case Input::EditKey::Enter:
        EndEdit();
        // Keys after Enter in the same frame are dropped, as the edit is over.
        return;
    }
  }
}

void TextInput::Insert(const std::string& typed) {
  std::string accepted = Utf8::Printable(typed);
  if (characterLimit > 0) {
    const std::size_t held = Utf8::CountCodePoints(text);
    const std::size_t limit = static_cast<std::size_t>(characterLimit);
    // The limit counts code points, not bytes: with a limit of 10 and 8 held, 5 typed characters
    // are cut to the first 2. Text already over the limit gives no room, without wrapping below
    // zero, and is not shortened.
    const std::size_t room = held < limit ? limit - held : 0;
    accepted.resize(Utf8::PrefixBytes(accepted, room));
  }
  if (accepted.empty()) return;
  const std::size_t at = caret();
  text.insert(at, accepted);
  MoveCaret(at + accepted.size());
  NotifyChanged();
}

void TextInput::EraseBeforeCaret() {
  const std::size_t at = caret();
  if (at == 0) return;
  // Steps back a whole character, so a multi-byte one is never left half erased.
  const std::size_t from = Utf8::PreviousBoundary(text, at);
  text.erase(from, at - from);
  MoveCaret(from);
  NotifyChanged();
}

void TextInput::NotifyChanged() {
  const std::function<void(const std::string&)> handler = onValueChanged;
  if (handler) handler(text);
}

void TextInput::OnTouch(const UiTouch& touch, const UiBox& rect) {
  switch (touch.phase) {
    case TouchPhase::Began:
      if (tappedBy_ < 0) tappedBy_ = touch.fingerId;
      return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // Sliding off the field gives up the tap for good; coming back does not revive it.
      if (tappedBy_ == touch.fingerId && !rect.Contains(touch.position)) tappedBy_ = -1;
      return;
    case TouchPhase::Ended:
      if (tappedBy_ != touch.fingerId) return;
      tappedBy_ = -1;
      if (rect.Contains(touch.position)) Focus();
      return;
    case TouchPhase::Canceled:
      if (tappedBy_ == touch.fingerId) tappedBy_ = -1;
      return;
  }
}

void TextInput::OnDisable() {
  tappedBy_ = -1;
  EndEdit();
}

bool TextInput::CaretShown() const {
  if (!focused_ || !Engine::HasCurrent()) return focused_;
  const double sinceFocus = Engine::Current().time().unscaledTime() - focusedAt_;
  // Shown for the first half of each one-second cycle: 1.2 s after focus leaves 0.2, shown; 0.7 s
  // is hidden.
  return std::fmod(sinceFocus, 2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
}

void TextInput::Draw(DrawList& list, const UiContext& context) const {
  UiContext inside = context;
  // Long text is cut at the field's own edges as well as by any clip around it.
  inside.clip = context.clip.Intersect(context.rect);
  inside.clipped = true;
  if (inside.clip.IsEmpty()) return;
  UiBox box = context.rect;
  box.min.x += padding;
  box.max.x -= padding;
  const bool showPlaceholder = text.empty() && !focused_;
  const std::string& shown = showPlaceholder ? placeholder : text;
  if (!shown.empty()) {
    list.Add(Text::LabelItem(shown, fontSize, TextAlign::MiddleLeft, showPlaceholder ? placeholderColor : textColor,
                             box, inside));
  }
  if (!CaretShown()) return;
  // Measured at the drawn size, so the caret lands where the real font puts the glyphs.
  const float scale = context.scale();
  // Dividing by the scale brings the measured width back to the reference pixels that the caret
  // box uses.
  const float before = TextMeasurer::MeasureText(text.substr(0, caret()), fontSize * scale).x / scale;
  DrawItem caretItem;
  caretItem.kind = DrawItem::Kind::Quad;
  const UiBox caretBox = UiBox::FromCenter({box.min.x + before, box.center().y}, {kCaretWidth, fontSize * 1.1f});
  inside.Place(caretItem, caretBox);
  caretItem.color = caretColor;
  list.Add(std::move(caretItem));
}

}  // namespace eng
