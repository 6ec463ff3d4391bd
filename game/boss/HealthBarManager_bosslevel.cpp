/*
 * Gives the boss-level health bar its own class entry, with HealthBarManager's entry as the parent
 * and no bound methods.
 */
#include "game/boss/HealthBarManager_bosslevel.h"

namespace game {

const eng::ClassInfo& HealthBarManager_bosslevel::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<HealthBarManager_bosslevel>(
      "HealthBarManager_bosslevel", {}, &HealthBarManager::GetClassInfo());
  return info;
}

}  // namespace game
