/*
 * Keeps a chosen index, opens a list of rows beside the dropdown's rect and turns touches into a
 * choice. ItemBox is the single source of the row geometry for both hit testing and drawing, so
 * the row pressed is the row shown. One finger owns the interaction from Began until it ends, and
 * a completed pick closes the list and then goes through SetValue.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace eng {

const ClassInfo& Dropdown::GetClassInfo() const {
  static const ClassInfo info("Dropdown", &Component::GetClassInfo());
  return info;
}

int Dropdown::ClampIndex(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
  const int previous = value;
  SetValueWithoutNotify(index);
  // The comparison comes after clamping: with three options and value 2, SetValue(9) lands on 2
  // again and calls nobody.
  if (value == previous) return;
  // Calls a copy, so a handler that replaces onValueChanged does not destroy the function while it
  // runs.
  const std::function<void(int)> handler = onValueChanged;
  if (handler) handler(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value = ClampIndex(index);
  ShowCaption();
}

std::string Dropdown::Caption() const {
  if (options.empty()) return {};
  return options[static_cast<std::size_t>(ClampIndex(value))];
}

void Dropdown::Show() {
  if (interactable && !options.empty()) open_ = true;
}

void Dropdown::Hide() {
  open_ = false;
  pressedItem_ = -1;
}

// Example: five rows of 100 need 500; a rect from y = 300 to 400 has 300 below and 1520 above, so
// the list opens above. When neither side fits, the roomier one wins, and a tie goes below.
bool Dropdown::OpensAbove(const UiBox& rect) const {
  const float listHeight = RowHeight(rect) * static_cast<float>(options.size());
  const float roomBelow = rect.min.y;
  const float roomAbove = Screen::kCanvasHeight - rect.max.y;
  return listHeight > roomBelow && roomAbove > roomBelow;
}

// Option 0 is the topmost row whichever way the list opens. In the example of OpensAbove the top
// is 400 + 500 = 900, so option 0 spans 800 to 900 and option 4 ends on the dropdown's upper edge
// at 400.
UiBox Dropdown::ItemBox(int index, const UiBox& rect) const {
  const float row = RowHeight(rect);
  const float count = static_cast<float>(options.size());
  const float top = OpensAbove(rect) ? rect.max.y + row * count : rect.min.y;
  const float itemTop = top - row * static_cast<float>(index);
  return {{rect.min.x, itemTop - row}, {rect.max.x, itemTop}};
}

int Dropdown::ItemAt(glm::vec2 point, const UiBox& rect) const {
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    if (ItemBox(i, rect).Contains(point)) return i;
  }
  return -1;
}

void Dropdown::OnTouch(const UiTouch& touch, const UiBox& rect) {
  if (touch.phase == TouchPhase::Began) {
    // A second finger is ignored until the first one lets go.
    if (heldBy_ >= 0) return;
    heldBy_ = touch.fingerId;
    pressedItem_ = open_ ? ItemAt(touch.position, rect) : -1;
    return;
  }
  if (heldBy_ != touch.fingerId) return;
  if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) return;
  heldBy_ = -1;
  // A cancelled touch picks nothing and leaves the list as it was, open or closed.
  if (touch.phase == TouchPhase::Canceled) return;
  if (!open_) {
    if (rect.Contains(touch.position)) Show();
    return;
  }
  // A pick needs the touch to begin and end on the same option; sliding to another row closes the
  // list without choosing. The result is kept in a local because Hide resets pressedItem_.
  const int picked = pressedItem_ >= 0 && ItemAt(touch.position, rect) == pressedItem_ ? pressedItem_ : -1;
  // Closing comes first, so the change handler sees a closed list and may call Show again without
  // being undone.
  Hide();
  if (picked >= 0) SetValue(picked);
}

void Dropdown::OnDisable() {
  heldBy_ = -1;
  Hide();
}

void Dropdown::ShowCaption() {
  // Runs on each LateUpdate too, so when the options shrink, value follows them into range without
  // onValueChanged being called.
  value = ClampIndex(value);
  if (Text* caption = captionText.Get()) caption->text = Caption();
}

void Dropdown::Draw(DrawList& list, const UiContext& context) const {
  if (captionText) return;
  const std::string caption = Caption();
  if (caption.empty()) return;
  UiBox box = context.rect;
  box.min.x += padding;
  box.max.x -= padding;
  list.Add(Text::LabelItem(caption, fontSize, TextAlign::MiddleLeft, textColor, box, context));
}

void Dropdown::DrawPopup(DrawList& list, const UiContext& context) const {
  // The list spills out of any clipping parent.
  UiContext open = context;
  open.clipped = false;
  const int chosen = ClampIndex(value);
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    const UiBox row = ItemBox(i, context.rect);
    DrawItem background;
    background.kind = DrawItem::Kind::Quad;
    open.Place(background, row);
    background.color = i == chosen ? selectedColor : listColor;
    list.Add(std::move(background));
    UiBox label = row;
    label.min.x += padding;
    label.max.x -= padding;
    list.Add(
        Text::LabelItem(options[static_cast<std::size_t>(i)], fontSize, TextAlign::MiddleLeft, textColor, label, open));
  }
}

}  // namespace eng
