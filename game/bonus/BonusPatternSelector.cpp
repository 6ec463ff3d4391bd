/*
 * Draws one index at the start of the scene, switches that pattern on and the others off, and
 * keeps the index so the state dump can report it.
 */
#include "game/bonus/BonusPatternSelector.h"

#include "engine/core/Engine.h"
#include "game/play/WidgetAccess.h"

namespace game {

const eng::ClassInfo& BonusPatternSelector::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<BonusPatternSelector>("BonusPatternSelector", {});
  return info;
}

void BonusPatternSelector::Start() {
  // With no patterns the index stays at -1.
  if (allPatterns.empty()) return;
  // The pattern decides where the diamonds are, so it is drawn from the game's stream.
  shown = eng::Engine::Current().random().Range(0, static_cast<int>(allPatterns.size()));
  for (std::size_t i = 0; i < allPatterns.size(); ++i) SetActive(allPatterns[i], static_cast<int>(i) == shown);
}

void BonusPatternSelector::ReportState(nlohmann::json& dump) const {
  nlohmann::json& out = dump["bonus"];
  out["patternShown"] = shown;
  // Before a draw the cast of -1 would give a huge index, so the vector is read only once a
  // pattern is shown.
  if (shown >= 0) {
    if (const eng::Entity* pattern = allPatterns[static_cast<std::size_t>(shown)].Get())
      out["patternName"] = pattern->name();
  }
}

}  // namespace game
