#include "engine/ui/ButtonFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// Buttons whose centres are this close along the direction count as level with each other: Up from
// a row never lands on its neighbour drawn a pixel higher.
constexpr float kLevelTolerance = 10.0f;
// Off the line, sideways distance counts this much more than distance ahead.
constexpr float kAcrossWeight = 2.0f;

glm::vec2 Towards(Input::NavigationKey direction) {
  switch (direction) {
    case Input::NavigationKey::Up:
      return {0.0f, 1.0f};  // reference pixels have y up
    case Input::NavigationKey::Down:
      return {0.0f, -1.0f};
    case Input::NavigationKey::Left:
      return {-1.0f, 0.0f};
    case Input::NavigationKey::Right:
      return {1.0f, 0.0f};
  }
  return {0.0f, 0.0f};
}

bool IsBelow(const Entity& entity, const Entity& ancestor) {
  for (const Entity* e = entity.parent(); e; e = e->parent()) {
    if (e == &ancestor) return true;
  }
  return false;
}

// The panel drawn last, with the interactable buttons drawn below it (not yet checked for reach).
ButtonFocus::FrontPanel DrawnFrontPanel() {
  const Screen screen = Canvas::CurrentScreen();
  ButtonFocus::FrontPanel front;
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    canvas->Walk(screen, [&front](const Canvas::Visit& visit) {
      if (visit.popup) return;
      if (auto* panel = dynamic_cast<Panel*>(&visit.component)) {
        front.panel = panel;
        front.buttons.clear();
        return;
      }
      auto* button = dynamic_cast<Button*>(&visit.component);
      if (button && button->interactable && front.panel && IsBelow(button->entity(), front.panel->entity())) {
        front.buttons.push_back({button, visit.context.rect});
      }
    });
  }
  return front;
}

// A tap at its centre would press it: nothing covers it, no scroll view clips it away, no popup is open.
bool Reachable(const ButtonFocus::Candidate& candidate) {
  return UiSystem::HitTest(candidate.rect.center()).handler == static_cast<Component*>(candidate.button);
}

ButtonFocus::FrontPanel KeepReachable(ButtonFocus::FrontPanel front) {
  std::erase_if(front.buttons, [](const ButtonFocus::Candidate& c) { return !Reachable(c); });
  return front;
}

}  // namespace

ButtonFocus::FrontPanel ButtonFocus::FindFrontPanel() { return KeepReachable(DrawnFrontPanel()); }

namespace {

// Where a candidate lies from the focused button, for the key's direction.
struct Placement {
  bool inLine;  // their rects overlap sideways
  float ahead;
  float aside;

  // Buttons in line come first, the nearest ahead winning and the one closest to the line among equals;
  // off the line, ahead and sideways distances are weighed together.
  bool Beats(const Placement& other) const {
    if (inLine != other.inLine) return inLine;
    if (inLine) return ahead < other.ahead || (ahead == other.ahead && aside < other.aside);
    return ahead + kAcrossWeight * aside < other.ahead + kAcrossWeight * other.aside;
  }
};

}  // namespace

const ButtonFocus::Candidate* ButtonFocus::Nearest(const std::vector<Candidate>& candidates, const UiBox& from,
                                                   Input::NavigationKey direction) {
  const glm::vec2 along = Towards(direction);
  const glm::vec2 across = glm::abs(glm::vec2{along.y, along.x});
  const auto halfWidth = [across](const UiBox& box) { return glm::dot(box.size(), across) * 0.5f; };
  const Candidate* best = nullptr;
  Placement bestPlacement{false, 0.0f, 0.0f};
  for (const Candidate& candidate : candidates) {
    const glm::vec2 offset = candidate.rect.center() - from.center();
    const float ahead = glm::dot(offset, along);
    if (ahead <= kLevelTolerance) continue;
    const float aside = std::abs(glm::dot(offset, across));
    const Placement placement{aside < halfWidth(from) + halfWidth(candidate.rect), ahead, aside};
    if (!best || placement.Beats(bestPlacement)) {
      best = &candidate;
      bestPlacement = placement;
    }
  }
  return best;
}

Button* ButtonFocus::DefaultOrFirst(const FrontPanel& front) {
  if (front.buttons.empty()) return nullptr;
  Button* preferred = front.panel ? front.panel->defaultButton.Get() : nullptr;
  const bool reachable = std::any_of(front.buttons.begin(), front.buttons.end(),
                                     [preferred](const Candidate& c) { return c.button == preferred; });
  return reachable ? preferred : front.buttons.front().button;
}

bool ButtonFocus::Move(Input::NavigationKey direction) {
  const FrontPanel front = FindFrontPanel();
  Button* current = focused_.Get();
  const auto at = std::find_if(front.buttons.begin(), front.buttons.end(),
                               [current](const Candidate& c) { return c.button == current; });
  if (at == front.buttons.end()) {
    focused_.Reset(DefaultOrFirst(front));
    return focused_.Get() != nullptr;
  }
  if (const Candidate* next = Nearest(front.buttons, at->rect, direction)) focused_.Reset(next->button);
  return true;
}

void ButtonFocus::Clear() { focused_.Reset(); }

void ButtonFocus::Refresh() {
  Button* current = focused_.Get();
  if (!current) return;
  FrontPanel drawn = DrawnFrontPanel();
  const auto at = std::find_if(drawn.buttons.begin(), drawn.buttons.end(),
                               [current](const Candidate& c) { return c.button == current; });
  if (at != drawn.buttons.end() && Reachable(*at)) return;
  focused_.Reset(DefaultOrFirst(KeepReachable(std::move(drawn))));
}

}  // namespace eng
