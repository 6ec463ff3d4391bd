/*
 * Ties the shared revive offer to the boss game, whose manager is reached through GameManagerSeam
 * and not by its concrete class.
 */
#include "game/services/ReviveManagerBoss.h"

#include "engine/core/Log.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/services/RewardedVideoRouting.h"

namespace game {

eng::Instance<ReviveManagerBoss> ReviveManagerBoss::Instance{"ReviveManagerBoss.Instance"};

namespace {

// Null when no boss manager is registered; the line it logs is then the only trace of the offer's
// end, so callers test before they call.
BossGame* Manager() {
  BossGame* manager = GameManagerSeam::Boss();
  if (!manager) eng::Log::Diagnostic("ReviveManagerBoss: no boss game manager to hand the offer's end to");
  return manager;
}

}  // namespace

const eng::ClassInfo& ReviveManagerBoss::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<ReviveManagerBoss>("ReviveManagerBoss", {}, &OfferClassInfo());
  return info;
}

int ReviveManagerBoss::CallingPoint() const { return RewardedVideoRouting::kReviveBoss; }

// ReviveOffer::Awake calls this first and registers for video results only when it answers true.
bool ReviveManagerBoss::ClaimInstance() { return Instance.Claim(*this); }

void ReviveManagerBoss::CallDisplayGameOverPanel() {
  if (BossGame* manager = Manager()) manager->DisplayGameOverPanel();
}

void ReviveManagerBoss::CallOnSuccesfullRevival() {
  if (BossGame* manager = Manager()) manager->OnSuccesfullRevival();
}

}  // namespace game
