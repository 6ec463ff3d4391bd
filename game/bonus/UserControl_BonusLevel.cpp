/*
 * Connects the shared level control to the bonus flight by handing it this flight's manager, or
 * null when there is none.
 */
#include "game/bonus/UserControl_BonusLevel.h"

#include "game/bonus/GameManager_BonusLevel.h"

namespace game {

const eng::ClassInfo& UserControl_BonusLevel::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<UserControl_BonusLevel>("UserControl_BonusLevel", {}, &LevelControlClassInfo());
  return info;
}

LevelFlowManager* UserControl_BonusLevel::Flow() const { return mGameManager.Get(); }

}  // namespace game
