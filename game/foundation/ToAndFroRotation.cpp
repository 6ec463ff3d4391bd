/*
 * Flips the sign of the mover's z speed on a timer that renews itself.
 */
#include "game/foundation/ToAndFroRotation.h"

namespace game {

const eng::ClassInfo& ToAndFroRotation::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<ToAndFroRotation>(
      "ToAndFroRotation", {{"InvertRotDirection", &ToAndFroRotation::InvertRotDirection}});
  return info;
}

void ToAndFroRotation::Start() { Invoke("InvertRotDirection", rotInvertTime); }

void ToAndFroRotation::InvertRotDirection() {
  if (I_MoveAndRotate* mover = mRotScr.Get()) mover->rotationSpeed.z = -mover->rotationSpeed.z;
  // Scheduled outside the mover check, so the cycle goes on even while no mover resolves.
  Invoke("InvertRotDirection", rotInvertTime);
}

}  // namespace game
