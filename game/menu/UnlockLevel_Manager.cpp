/*
 * Offers one unlock of the later levels, paid with diamonds or by watching a rewarded video.
 * ReviveThroughDiamonds checks and charges the balance directly, while ShowRewardedAD requests a
 * video whose result returns through the handler registered in Awake. Both ways end in Unlock, and
 * unlockDone, set there, blocks further payments and requests. Status texts pass through
 * ShowVideoStatus, which cancels a pending reset.
 */
#include "game/menu/UnlockLevel_Manager.h"

#include "engine/core/Log.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/play/WidgetAccess.h"
#include "game/services/RewardedVideoRequest.h"
#include "game/services/RewardedVideoRouting.h"

namespace game {

eng::Instance<UnlockLevel_Manager> UnlockLevel_Manager::Instance{"UnlockLevel_Manager.Instance"};

namespace {

constexpr const char* kUnlockedText = "Congratulations! Next Levels Unlocked.";

}  // namespace

const eng::ClassInfo& UnlockLevel_Manager::GetClassInfo() const {
  using U = UnlockLevel_Manager;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<U>("UnlockLevel_Manager", {{"ReviveThroughDiamonds", &U::ReviveThroughDiamonds},
                                                      {"ShowRewardedAD", &U::ShowRewardedAD},
                                                      {"OnRewardedAdFinish", &U::OnRewardedAdFinish},
                                                      {"ShowVideoStatus", &U::ShowVideoStatus},
                                                      {"ResetVideoStatus", &U::ResetVideoStatus}});
  return info;
}

void UnlockLevel_Manager::Awake() {
  // A component that loses the claim leaves before registering, so OnDestroy has no handler of its
  // own to remove.
  if (!Instance.Claim(*this)) return;
  RewardedVideoRouting::Register(RewardedVideoRouting::kUnlockLevel, *this,
                                 [offer = eng::Weak<UnlockLevel_Manager>(this)](const std::string& result) {
                                   if (UnlockLevel_Manager* live = offer.Get()) live->OnRewardedAdFinish(result);
                                 });
  handlerRegistered = true;
}

void UnlockLevel_Manager::OnDestroy() {
  if (handlerRegistered) RewardedVideoRouting::Unregister(RewardedVideoRouting::kUnlockLevel, *this);
}

void UnlockLevel_Manager::ReviveThroughDiamonds() {
  if (unlockDone) return;
  const int diamonds = Prefs::Get(PrefKeys::kTotalDiamonds);
  // A balance equal to the price is enough and leaves 0 diamonds.
  if (diamonds < kUnlockPrice) {
    ShowVideoStatus("Insufficient Diamonds!");
    return;
  }
  Prefs::Set(PrefKeys::kTotalDiamonds, diamonds - kUnlockPrice);
  Unlock();
}

void UnlockLevel_Manager::ShowRewardedAD() {
  if (unlockDone) return;
  RequestRewardedVideo(RewardedVideoRouting::kUnlockLevel, [this](const std::string& text, float resetAfter) {
    ShowVideoStatus(text);
    // The reset is scheduled after the text is shown because ShowVideoStatus cancels a pending
    // one.
    Invoke("ResetVideoStatus", resetAfter);
  });
}

void UnlockLevel_Manager::OnRewardedAdFinish(const std::string& curStatus) {
  if (curStatus == "Finished playing") {
    // The offer may already have been paid with diamonds when the video's result arrives; the
    // check keeps the level from being loaded twice.
    if (!unlockDone) Unlock();
  } else if (curStatus == "Skipped") {
    ShowVideoStatus("Please watch full AD.");
  } else if (curStatus == "Failed") {
    ShowVideoStatus("AD failed to load.\nTry Again.");
  }
}

// Both ways end alike: the later levels stay open for good, and level 31 loads.
void UnlockLevel_Manager::Unlock() {
  unlockDone = true;
  // A stored 0 means unlocked, as with the ball locks. It is written before the level load, so the
  // unlock is kept even when there is no manager to load the level.
  Prefs::Set(PrefKeys::kUnlockLevel, 0);
  if (GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get()) {
    manager->loadUnlockedLevel();
  } else {
    eng::Log::Diagnostic("UnlockLevel_Manager: no GamePlayManager_Levels to load the next level");
  }
  ShowVideoStatus(kUnlockedText);
}

void UnlockLevel_Manager::ShowVideoStatus(const std::string& status) {
  // No new reset is scheduled here, so a result text stays until the next status or a call to
  // ResetVideoStatus.
  CancelInvoke("ResetVideoStatus");
  SetText(videostatusTextfield, status);
}

void UnlockLevel_Manager::ResetVideoStatus() { SetText(videostatusTextfield, ""); }

void UnlockLevel_Manager::ReportState(nlohmann::json& dump) const {
  // A missing text field is reported as an empty status.
  const eng::Text* status = videostatusTextfield.Get();
  dump["unlockOffer"] = {
      {"shown", entity().activeInHierarchy()}, {"unlocked", unlockDone}, {"videoStatus", status ? status->text : ""}};
}

}  // namespace game
