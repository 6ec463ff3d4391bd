/*
 * Switches the listed entities back on after a delay: EnableAllTriggers schedules EnTrig by its
 * registered name, so the string and the table entry must agree. Entities already gone are
 * skipped.
 */
#include "game/crusher/PathTriggersState.h"

namespace game {

const eng::ClassInfo& PathTriggersState::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<PathTriggersState>(
      "PathTriggersState",
      {{"EnableAllTriggers", &PathTriggersState::EnableAllTriggers}, {"EnTrig", &PathTriggersState::EnTrig}});
  return info;
}

void PathTriggersState::EnableAllTriggers() { Invoke("EnTrig", kRearmDelay); }

void PathTriggersState::EnTrig() {
  for (const eng::Weak<eng::Entity>& trigger : allPathTriggers) {
    if (eng::Entity* e = trigger.Get()) e->SetActive(true);
  }
}

}  // namespace game
