/*
 * Connects the shared level control to the boss scene: Flow supplies the boss manager, or null
 * when the weak reference is empty.
 */
#include "game/boss/UserControl_BossLevel.h"

#include "game/boss/Game_Manager_BossLevel.h"

namespace game {

const eng::ClassInfo& UserControl_BossLevel::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<UserControl_BossLevel>("UserControl_BossLevel", {}, &LevelControlClassInfo());
  return info;
}

LevelFlowManager* UserControl_BossLevel::Flow() const { return mGameManager.Get(); }

}  // namespace game
