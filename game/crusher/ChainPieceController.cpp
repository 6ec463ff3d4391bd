/*
 * Detaches a broken part from its parent if asked, then writes random speeds into the mover that
 * does the actual moving. All of it happens in OnEnable, so enabling the part again draws new
 * speeds.
 */
#include "game/crusher/ChainPieceController.h"

#include "engine/core/Entity.h"
#include "game/crusher/CrusherRandom.h"
#include "game/foundation/I_MoveAndRotate.h"

namespace game {

const eng::ClassInfo& ChainPieceController::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<ChainPieceController>("ChainPieceController", {});
  return info;
}

// The drift is in the playfield's plane: turning about y, moving along x and z.
void ChainPieceController::OnEnable() {
  if (removeParent) entity().SetParent(nullptr, true);
  I_MoveAndRotate* mover = mMotionScript.Get();
  if (!mover) return;
  if (rotate) mover->rotationSpeed = {0.0f, PickCrusherValue({-kSpin, kSpin}), 0.0f};
  if (translate) {
    // The integer Range leaves out its upper end, as PickCrusherValue relies on: a translateSpeed
    // of 3 draws from -3 to 2.
    const auto i = static_cast<float>(CrusherRandom().Range(-translateSpeed, translateSpeed));
    const auto j = static_cast<float>(CrusherRandom().Range(-translateSpeed, translateSpeed));
    mover->translationSpeed = {i, 0.0f, j};
  }
}

}  // namespace game
