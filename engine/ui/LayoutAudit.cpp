/*
 * Finds layout faults among the texts and buttons at or below a given entity, for one screen size.
 * A single walk over the canvas numbers the widgets in drawing order, collects what is shown and
 * reports whatever is cut off or overflows its field. Only then, with every rect known, is each
 * text compared with the later texts and with the buttons. The collected entries point at live
 * components, so the tree must not change during the check.
 */
#include "engine/ui/LayoutAudit.h"

#include <algorithm>
#include <map>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"

namespace eng {
namespace {

struct ShownText {
  const Text* text;
  UiBox ink;
};

struct ShownButton {
  const Button* button;
  UiBox rect;
  std::size_t order;  // when it was drawn
};

struct Drawn {
  std::size_t order;
  UiBox rect;
};

std::string PathOf(const Entity& entity) {
  std::string path = entity.name();
  for (const Entity* up = entity.parent(); up; up = up->parent()) path = up->name() + "/" + path;
  return path;
}

bool IsAtOrBelow(const Entity& entity, const Entity& root) {
  for (const Entity* e = &entity; e; e = e->parent()) {
    if (e == &root) return true;
  }
  return false;
}

bool Overlap(const UiBox& a, const UiBox& b) {
  const UiBox both = a.Intersect(b);
  // Both dimensions must exceed the tolerance, so boxes that merely touch along an edge do not
  // overlap.
  return both.width() > LayoutAudit::kTolerance && both.height() > LayoutAudit::kTolerance;
}

bool Contains(const UiBox& outer, const UiBox& inner) {
  const float t = LayoutAudit::kTolerance;
  return inner.min.x >= outer.min.x - t && inner.max.x <= outer.max.x + t && inner.min.y >= outer.min.y - t &&
         inner.max.y <= outer.max.y + t;
}

bool Outside(const UiBox& inner, const UiBox& outer) {
  const float t = LayoutAudit::kTolerance;
  return inner.min.x < outer.min.x - t || inner.max.x > outer.max.x + t || inner.min.y < outer.min.y - t ||
         inner.max.y > outer.max.y + t;
}

// The measured lines in reference pixels; the line height counts the font's size, not its leading.
glm::vec2 InkSize(const Text& text, float scale) {
  // Measured at the size drawn on the screen and then divided back, so the result reflects the
  // text as this screen would show it.
  const glm::vec2 drawn = TextMeasurer::MeasureText(text.text, text.fontSize * scale) / scale;
  // Dividing by the line height gives the number of lines: three lines at size 40 count as 120
  // high, with no spacing added. At least one line is assumed.
  const float lines = drawn.y / (text.fontSize * TextMeasurer::kLineHeight);
  return {drawn.x, text.fontSize * std::max(1.0f, lines)};
}

// A button can still be seen and pressed with a sliver past the edge; a quarter of it gone is too much.
bool MostlyCutOff(const UiBox& button, const UiBox& screen) {
  const UiBox shown = button.Intersect(screen);
  if (shown.IsEmpty()) return true;
  // Width and height are judged separately: of a button 200 wide, 140 showing is too little, while
  // exactly 150 still passes.
  return shown.width() < 0.75f * button.width() || shown.height() < 0.75f * button.height();
}

}  // namespace

UiBox LayoutAudit::InkBox(const UiBox& rect, glm::vec2 inkSize, int alignment) {
  // Relies on the alignments being numbered row by row, three to a row: 5 gives column 2 and row
  // 1, right and middle. Ink larger than the rect spills over on the side away from its alignment,
  // or on both sides when centred.
  const int column = alignment % 3;  // left, centre, right
  const int row = alignment / 3;     // upper, middle, lower
  float left = rect.center().x - inkSize.x * 0.5f;
  if (column == 0) left = rect.min.x;
  if (column == 2) left = rect.max.x - inkSize.x;
  float bottom = rect.center().y - inkSize.y * 0.5f;
  if (row == 0) bottom = rect.max.y - inkSize.y;
  if (row == 2) bottom = rect.min.y;
  return {{left, bottom}, {left + inkSize.x, bottom + inkSize.y}};
}

std::vector<LayoutAudit::Fault> LayoutAudit::Check(const Canvas& canvas, const Entity& root, const Screen& screen) {
  std::vector<ShownText> texts;
  std::vector<ShownButton> buttons;
  std::vector<Fault> faults;
  const UiBox column = Canvas::ReferenceRect(screen);
  const float scale = Canvas::Scale(screen);
  std::map<const Entity*, Drawn> drawn;
  std::size_t order = 0;
  canvas.Walk(screen, [&](const Canvas::Visit& visit) {
    const Entity& entity = visit.component.entity();
    // Open popups are left out, since they lie over other widgets on purpose. Widgets outside root
    // are skipped before numbering, so they take no place in the order.
    if (visit.popup || !IsAtOrBelow(entity, root)) return;
    const std::size_t at = order++;
    // try_emplace keeps the first entry, so an entity with several widgets counts from the
    // earliest one drawn.
    drawn.try_emplace(&entity, Drawn{at, visit.context.rect});
    if (const auto* button = dynamic_cast<const Button*>(&visit.component)) {
      buttons.push_back({button, visit.context.rect, at});
      const UiBox& rect = visit.context.rect;
      // A button wholly outside its clip is merely scrolled away and is not reported as cut off.
      const bool scrolledOut = visit.context.clipped && visit.context.clip.Intersect(rect).IsEmpty();
      if (!scrolledOut && MostlyCutOff(rect, column)) {
        faults.push_back({PathOf(entity) + " is cut off by the screen's edge"});
      }
      return;
    }
    const auto* text = dynamic_cast<const Text*>(&visit.component);
    // Empty or fully transparent text shows nothing, so it can neither overflow nor overlap.
    if (!text || text->text.empty() || text->color.a <= 0.0f) return;
    const UiBox ink = InkBox(visit.context.rect, InkSize(*text, scale), static_cast<int>(text->alignment));
    if (visit.context.clipped && visit.context.clip.Intersect(ink).IsEmpty()) return;  // scrolled out of view
    const std::string name = PathOf(entity) + " \"" + text->text + "\"";
    // Overflowing the field is tested first and excludes the next case, so a text gets at most one
    // of these two faults. It still joins the overlap checks below.
    if (ink.width() > visit.context.rect.width() + kTolerance ||
        ink.height() > visit.context.rect.height() + kTolerance) {
      faults.push_back({name + " runs out of its field"});
    } else if (Outside(ink, column) || (visit.context.clipped && Outside(ink, visit.context.clip))) {
      faults.push_back({name + " is cut off by the screen's edge"});
    }
    texts.push_back({text, ink});
  });
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Starting at i + 1 reports each pair once and never compares a text with itself.
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      if (!Overlap(texts[i].ink, texts[j].ink)) continue;
      faults.push_back({PathOf(texts[i].text->entity()) + " \"" + texts[i].text->text + "\" overlaps " +
                        PathOf(texts[j].text->entity()) + " \"" + texts[j].text->text + "\""});
    }
    // A button under a cover drawn later (a locked shop ball under its lock) is not seen: the texts on the
    // cover do not run into it.
    auto coveredByTextsLayer = [&](const ShownButton& button) {
      // Climbs from the text's entity towards root, leaving root itself out. An ancestor or the
      // entity itself counts as a cover only if it was drawn after the button and its rect holds
      // the whole button; a partial cover leaves the button visible, so the overlap is still
      // reported.
      for (const Entity* up = &texts[i].text->entity(); up && up != &root; up = up->parent()) {
        auto found = drawn.find(up);
        if (found != drawn.end() && found->second.order > button.order && Contains(found->second.rect, button.rect)) {
          return true;
        }
      }
      return false;
    };
    for (const ShownButton& button : buttons) {
      // A button's label lies on it by design, so texts at or below the button's entity are
      // exempt.
      if (IsAtOrBelow(texts[i].text->entity(), button.button->entity())) continue;  // its own label
      if (coveredByTextsLayer(button)) continue;
      if (!Overlap(texts[i].ink, button.rect)) continue;
      faults.push_back({PathOf(texts[i].text->entity()) + " \"" + texts[i].text->text + "\" overlaps the button " +
                        PathOf(button.button->entity())});
    }
  }
  return faults;
}

}  // namespace eng
