/*
 * Registers the boss's bar as a kind of HealthBarManager, whose class info it extends.
 */
#include "game/boss/BossHealthBarManager.h"

namespace game {

const eng::ClassInfo& BossHealthBarManager::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<BossHealthBarManager>("BossHealthBarManager", {}, &HealthBarManager::GetClassInfo());
  return info;
}

}  // namespace game
