/*
 * Ties the shared revive offer to endless mode; the count, the payment and the video handling all
 * stay in ReviveOffer.
 */
#include "game/services/ReviveManagerEndless.h"

#include "engine/core/Log.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/services/RewardedVideoRouting.h"

namespace game {

eng::Instance<ReviveManagerEndless> ReviveManagerEndless::Instance{"ReviveManagerEndless.Instance"};

namespace {

// Asked again at each end of an offer, since the registered manager may have changed. On null it
// logs, and the caller does nothing more.
EndlessGame* Manager() {
  EndlessGame* manager = GameManagerSeam::Endless();
  if (!manager) eng::Log::Diagnostic("ReviveManagerEndless: no endless game manager to hand the offer's end to");
  return manager;
}

}  // namespace

const eng::ClassInfo& ReviveManagerEndless::GetClassInfo() const {
  // The own list is empty because the names that delayed calls use, such as DecreaseCounter, come
  // from the parent, OfferClassInfo().
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<ReviveManagerEndless>("ReviveManagerEndless", {}, &OfferClassInfo());
  return info;
}

int ReviveManagerEndless::CallingPoint() const { return RewardedVideoRouting::kReviveEndless; }

bool ReviveManagerEndless::ClaimInstance() { return Instance.Claim(*this); }

void ReviveManagerEndless::CallDisplayGameOverPanel() {
  if (EndlessGame* manager = Manager()) manager->DisplayGameOverPanel();
}

void ReviveManagerEndless::CallOnSuccesfullRevival() {
  if (EndlessGame* manager = Manager()) manager->OnSuccesfullRevival();
}

}  // namespace game
