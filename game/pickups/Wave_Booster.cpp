/*
 * Gives the wave booster's look its class table, based on LookClassInfo.
 */
#include "game/pickups/Wave_Booster.h"

namespace game {

const eng::ClassInfo& Wave_Booster::GetClassInfo() const {
  static const eng::ClassInfo info("Wave_Booster", &LookClassInfo());
  return info;
}

}  // namespace game
