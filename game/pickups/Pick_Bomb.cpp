/*
 * Registers SetWidthForType_6 by name, on top of the shared look's class info.
 */
#include "game/pickups/Pick_Bomb.h"

namespace game {

const eng::ClassInfo& Pick_Bomb::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<Pick_Bomb>(
      "Pick_Bomb", {{"SetWidthForType_6", &Pick_Bomb::SetWidthForType_6}}, &LookClassInfo());
  return info;
}

}  // namespace game
