/*
 * Turns a label into one text draw item, skipping empty or fully transparent labels.
 */
#include "engine/ui/Text.h"

namespace eng {

const ClassInfo& Text::GetClassInfo() const {
  static const ClassInfo info("Text", &Component::GetClassInfo());
  return info;
}

void Text::Draw(DrawList& list, const UiContext& context) const {
  if (text.empty() || color.a <= 0.0f) return;
  list.Add(LabelItem(text, fontSize, alignment, color, context.rect, context));
}

DrawItem Text::LabelItem(const std::string& text, float fontSize, TextAlign alignment, const Color& color,
                         const UiBox& box, const UiContext& context) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  context.Place(item, box);
  item.text = text;
  // The font scales by the same factor Place applies to the box: size 40 at scale 0.5 draws at 20
  // pixels.
  item.fontSize = fontSize * context.scale();
  item.align = alignment;
  item.color = color;
  return item;
}

}  // namespace eng
