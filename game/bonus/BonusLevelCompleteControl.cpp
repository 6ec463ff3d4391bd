/*
 * Ends the bonus flight when the player enters the active finish line: the line is switched off
 * first, then the flight's manager is told, and it starts the exit.
 */
#include "game/bonus/BonusLevelCompleteControl.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/bonus/GameManager_BonusLevel.h"

namespace game {

const eng::ClassInfo& BonusLevelCompleteControl::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<BonusLevelCompleteControl>("BonusLevelCompleteControl", {});
  return info;
}

void BonusLevelCompleteControl::OnTriggerEnter(eng::Collider& other) {
  eng::Entity& line = other.entity();
  // The activity test also drops a further contact that arrives after the line has been switched
  // off.
  if (line.tag() != "stageClear_4" || !line.activeInHierarchy()) return;
  eng::Log::Line("Stage Clear 4 Level Complete");
  // The line goes with its first contact, so the flight ends once.
  line.SetActive(false);
  if (GameManager_BonusLevel* manager = mGameManager.Get()) manager->OnStage4Complete();
}

}  // namespace game
