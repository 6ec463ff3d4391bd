/*
 * Queues the entity's destruction as a delayed call whenever the component is enabled.
 */
#include "game/foundation/I_DestroyTimed.h"

#include "engine/core/Entity.h"

namespace game {

const eng::ClassInfo& I_DestroyTimed::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<I_DestroyTimed>("I_DestroyTimed", {{"DestroyMe", &I_DestroyTimed::DestroyMe}});
  return info;
}

// The name must match the entry registered in GetClassInfo.
void I_DestroyTimed::OnEnable() { Invoke("DestroyMe", timeDelay); }

void I_DestroyTimed::DestroyMe() { entity().Destroy(); }

}  // namespace game
