/*
 * Each lifecycle callback offers ScheduleIf its activate and deactivate variant; the one equal to
 * action is queued through Invoke, and the delayed call switches the target.
 */
#include "game/foundation/I_StateChanger.h"

namespace game {

const eng::ClassInfo& I_StateChanger::GetClassInfo() const {
  // These names must match the strings ScheduleIf passes to Invoke.
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_StateChanger>(
      "I_StateChanger",
      {{"ActivateObject", &I_StateChanger::ActivateObject}, {"DeactivateObject", &I_StateChanger::DeactivateObject}});
  return info;
}

void I_StateChanger::Awake() { ScheduleIf(Action::ActivateOnAwake, Action::DeactivateOnAwake); }
void I_StateChanger::Start() { ScheduleIf(Action::ActivateOnStart, Action::DeactivateOnStart); }
void I_StateChanger::OnEnable() { ScheduleIf(Action::ActivateOnEnable, Action::DeactivateOnEnable); }
void I_StateChanger::OnDisable() { ScheduleIf(Action::ActivateOnDisable, Action::DeactivateOnDisable); }

void I_StateChanger::ScheduleIf(Action activate, Action deactivate) {
  // An action belonging to another callback matches neither test, so a component schedules from
  // one kind of moment only.
  if (action == activate) Invoke("ActivateObject", timeDelay);
  if (action == deactivate) Invoke("DeactivateObject", timeDelay);
}

void I_StateChanger::ActivateObject() {
  // The target is looked up when the delay ends, so one that is gone by then is skipped.
  if (eng::Entity* target = targetObject.Get()) target->SetActive(true);
}

void I_StateChanger::DeactivateObject() {
  if (eng::Entity* target = targetObject.Get()) target->SetActive(false);
}

}  // namespace game
