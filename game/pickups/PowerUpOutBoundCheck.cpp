/*
 * Switches its entity off on enabling when world x or y lies beyond kBound; exactly 32 or −32
 * still passes, and z is not tested.
 */
#include "game/pickups/PowerUpOutBoundCheck.h"

#include <cmath>

#include "engine/core/Entity.h"

namespace game {

const eng::ClassInfo& PowerUpOutBoundCheck::GetClassInfo() const {
  static const eng::ClassInfo info("PowerUpOutBoundCheck");
  return info;
}

// The position is read at this moment only, so a spawner has to place the entity before activating
// it.
void PowerUpOutBoundCheck::OnEnable() {
  const glm::vec3 position = transform().position();
  if (std::abs(position.x) > kBound || std::abs(position.y) > kBound) entity().SetActive(false);
}

}  // namespace game
