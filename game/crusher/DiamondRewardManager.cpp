/*
 * Supplies only the class info, with an empty method table and no callbacks.
 */
#include "game/crusher/DiamondRewardManager.h"

namespace game {

const eng::ClassInfo& DiamondRewardManager::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<DiamondRewardManager>("DiamondRewardManager", {});
  return info;
}

}  // namespace game
