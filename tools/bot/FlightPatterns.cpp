/*
 * Numbers the bonus scene's patterns from a copy of the selector's list taken at construction.
 * Keep cuts the selector's own list to one entry, and the copy is what holds names, numbers and
 * diamonds steady after that. Build this first, call Keep before the selector draws, and ask Shown
 * after.
 */
#include "tools/bot/FlightPatterns.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "game/bonus/BonusPatternSelector.h"

namespace bot {
namespace {

constexpr std::string_view kPatternPrefix = "pattern_";
constexpr std::string_view kDiamondTag = "pick_diamond";

// Goes down through all descendants, since diamonds may sit in groups within a pattern; a
// diamond's own children are searched too.
void CollectDiamonds(const eng::Entity& entity, std::vector<glm::vec2>& out) {
  for (const eng::Entity* child : entity.children()) {
    if (child->tag() == kDiamondTag) {
      const glm::vec3 at = child->transform().position();
      out.push_back({at.x, at.z});
    }
    CollectDiamonds(*child, out);
  }
}

}  // namespace

FlightPatterns::FlightPatterns(eng::Engine& engine) {
  eng::Entity* holder = engine.FindActiveEntity("BonusPatternSelector");
  game::BonusPatternSelector* selector = holder ? holder->GetComponent<game::BonusPatternSelector>() : nullptr;
  if (!selector) return;
  selector_ = selector;
  patterns_ = selector->allPatterns;
  for (const eng::Weak<eng::Entity>& pattern : patterns_) {
    const eng::Entity* entity = pattern.Get();
    std::string name = entity ? entity->name() : "";
    if (name.starts_with(kPatternPrefix)) name.erase(0, kPatternPrefix.size());
    // A pattern that is gone still gets an empty name, so both lists keep the same length and the
    // numbers after it do not shift.
    names_.push_back(name);
  }
}

std::string FlightPatterns::Name(int number) const {
  return number >= 1 && number <= Count() ? names_[static_cast<std::size_t>(number - 1)] : "";
}

std::vector<glm::vec2> FlightPatterns::Diamonds(int number) const {
  std::vector<glm::vec2> diamonds;
  if (number < 1 || number > Count()) return diamonds;
  if (const eng::Entity* pattern = patterns_[static_cast<std::size_t>(number - 1)].Get())
    CollectDiamonds(*pattern, diamonds);
  return diamonds;
}

int FlightPatterns::Shown() const {
  const game::BonusPatternSelector* selector = selector_.Get();
  if (!selector || selector->Shown() < 0) return 0;
  // The active pattern is looked up in the full copy, so the number is right even when the
  // selector's list holds a single entry.
  for (int number = 1; number <= Count(); ++number) {
    const eng::Entity* pattern = patterns_[static_cast<std::size_t>(number - 1)].Get();
    if (pattern && pattern->activeSelf()) return number;
  }
  return 0;
}

bool FlightPatterns::Keep(int number) {
  game::BonusPatternSelector* selector = selector_.Get();
  // Once a pattern has been drawn, narrowing the list would come too late, so the call is refused
  // and nothing changes.
  if (!selector || number < 1 || number > Count() || selector->Shown() >= 0) return false;
  selector->allPatterns = {patterns_[static_cast<std::size_t>(number - 1)]};
  return true;
}

}  // namespace bot
