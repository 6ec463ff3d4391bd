/*
 * Disables the mover at Start and enables it again through a delayed call to MoveNow by name; a
 * mover that cannot be resolved is skipped.
 */
#include "game/foundation/MoveDown.h"

namespace game {

const eng::ClassInfo& MoveDown::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<MoveDown>("MoveDown", {{"MoveNow", &MoveDown::MoveNow}});
  return info;
}

void MoveDown::Start() {
  if (I_MoveAndRotate* mover = mMoverScript.Get()) mover->SetEnabled(false);
  Invoke("MoveNow", kHoldSeconds);
}

void MoveDown::MoveNow() {
  if (I_MoveAndRotate* mover = mMoverScript.Get()) mover->SetEnabled(true);
}

}  // namespace game
