/*
 * Gives the shared level control its flow manager; Flow returns null once mGameManager no longer
 * refers to a live manager.
 */
#include "game/levels/UserControl_Levels.h"

#include "game/levels/GamePlayManager_Levels.h"

namespace game {

const eng::ClassInfo& UserControl_Levels::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<UserControl_Levels>("UserControl_Levels", {}, &LevelControlClassInfo());
  return info;
}

LevelFlowManager* UserControl_Levels::Flow() const { return mGameManager.Get(); }

}  // namespace game
