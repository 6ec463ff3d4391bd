/*
 * Passes a trigger contact with the matching tag on to the gameplay manager, which shows the
 * panel.
 */
#include "game/levels/LevelCompleteControl.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/levels/GamePlayManager_Levels.h"

namespace game {

const eng::ClassInfo& LevelCompleteControl::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<LevelCompleteControl>("LevelCompleteControl", {});
  return info;
}

void LevelCompleteControl::OnTriggerEnter(eng::Collider& other) {
  if (other.entity().tag() != kLevelCompleteTag) return;
  // With no manager instance the contact has no effect.
  if (GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get()) manager->ShowLevelCompletePanel();
}

}  // namespace game
