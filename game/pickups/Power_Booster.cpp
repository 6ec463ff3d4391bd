/*
 * Bases its class table on LookClassInfo, which lists the width operations.
 */
#include "game/pickups/Power_Booster.h"

namespace game {

const eng::ClassInfo& Power_Booster::GetClassInfo() const {
  static const eng::ClassInfo info("Power_Booster", &LookClassInfo());
  return info;
}

}  // namespace game
