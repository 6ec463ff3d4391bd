#include "game/crusher/BallRagdoll.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "game/crusher/CrusherRandom.h"
#include "game/foundation/I_MoveAndRotate.h"

namespace game {

const eng::ClassInfo& BallRagdoll::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<BallRagdoll>("BallRagdoll", {});
  return info;
}

// A heading of 160 to 199 degrees in the playfield's plane sends it back down the screen, give or take.
void BallRagdoll::OnEnable() {
  entity().SetParent(nullptr, true);
  const auto heading = static_cast<float>(CrusherRandom().Range(160, 200));
  transform().SetLocalEulerAngles({0.0f, heading, 0.0f});
  if (I_MoveAndRotate* mover = mMotionScript.Get()) mover->translationSpeed = {0.0f, 0.0f, kRollSpeed};
}

}  // namespace game
