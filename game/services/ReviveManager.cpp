/*
 * Ties the shared revive offer to level mode by giving it a calling point for its video, an
 * instance to claim and the two calls that end it.
 */
#include "game/services/ReviveManager.h"

#include "engine/core/Log.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/services/RewardedVideoRouting.h"

namespace game {

eng::Instance<ReviveManager> ReviveManager::Instance{"ReviveManager.Instance"};

namespace {

// Looks the manager up at each use, so no pointer outlives it here. Callers must allow for null:
// the end of the offer is then logged and goes no further.
GamePlayManager_Levels* Manager() {
  GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  if (!manager) eng::Log::Diagnostic("ReviveManager: no GamePlayManager_Levels to hand the offer's end to");
  return manager;
}

}  // namespace

const eng::ClassInfo& ReviveManager::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<ReviveManager>("ReviveManager", {}, &OfferClassInfo());
  return info;
}

int ReviveManager::CallingPoint() const { return RewardedVideoRouting::kReviveLevels; }

bool ReviveManager::ClaimInstance() { return Instance.Claim(*this); }

void ReviveManager::CallDisplayGameOverPanel() {
  if (GamePlayManager_Levels* manager = Manager()) manager->DisplayGameOverPanel();
}

void ReviveManager::CallOnSuccesfullRevival() {
  if (GamePlayManager_Levels* manager = Manager()) manager->OnSuccesfullRevival();
}

}  // namespace game
