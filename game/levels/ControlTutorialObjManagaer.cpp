/*
 * Brings up joystick or touch help after a delay; the control preference is read when the delay
 * ends, not when it starts, and a nonzero value selects the joystick help.
 */
#include "game/levels/ControlTutorialObjManagaer.h"

#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"

namespace game {

const eng::ClassInfo& ControlTutorialObjManagaer::GetClassInfo() const {
  using C = ControlTutorialObjManagaer;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<C>("ControlTutorialObjManagaer", {{"enabControlHelp", &C::enabControlHelp}});
  return info;
}

void ControlTutorialObjManagaer::Start() { Invoke("enabControlHelp", kHelpDelay); }

void ControlTutorialObjManagaer::enabControlHelp() {
  const eng::Weak<eng::Entity>& help = Prefs::Get(PrefKeys::kUserControl) != 0 ? joystickObj : touchObj;
  if (eng::Entity* shown = help.Get()) shown->SetActive(true);
}

}  // namespace game
