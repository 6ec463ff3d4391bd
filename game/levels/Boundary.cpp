#include "game/levels/Boundary.h"

namespace game {

const eng::ClassInfo& Boundary::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<Boundary>("Boundary", {});
  return info;
}

void Boundary::OnDisable() {
  // The trigger state may be absent (a path without boundaries to re-arm); then nothing happens.
  if (eng::Component* triggerer = mPathTriggerer.Get()) triggerer->CallMethod("EnableAllTriggers");
}

}  // namespace game
