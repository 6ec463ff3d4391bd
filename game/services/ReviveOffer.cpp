/*
 * Runs the revive panel: a count that falls step by step while the player may pay diamonds or
 * watch a video. OnEnable starts the count, DecreaseCounter keeps it going by scheduling itself,
 * and reaching zero gives up. Paying or starting a video stops the count; the video's result comes
 * back through RewardedVideoRouting to OnRewardedAdFinish. The derived class decides which game
 * manager hears of the end.
 */
#include "game/play/WidgetAccess.h"
#include "game/services/ReviveOffer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/services/RewardedVideoRequest.h"
#include "game/services/RewardedVideoRouting.h"

namespace game {

namespace {

// These must equal the names in the table of OfferClassInfo, by which Invoke and CancelInvoke find
// the methods.
constexpr const char* kDecreaseCounter = "DecreaseCounter";
constexpr const char* kResetVideoStatus = "ResetVideoStatus";

}  // namespace

const eng::ClassInfo& ReviveOffer::OfferClassInfo() {
  using R = ReviveOffer;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<R>("ReviveOffer", {{"ShowRewardedAD", &R::ShowRewardedAD},
                                              {"ReviveThroughDiamonds", &R::ReviveThroughDiamonds},
                                              {"OnSuccesfullRevival", &R::OnSuccesfullRevival},
                                              {"OnGiveUp", &R::OnGiveUp},
                                              {"OnRewardedAdFinish", &R::OnRewardedAdFinish},
                                              {"DecreaseCounter", &R::DecreaseCounter},
                                              {"ShowVideoStatus", &R::ShowVideoStatus},
                                              {"ResetVideoStatus", &R::ResetVideoStatus}});
  return info;
}

const eng::ClassInfo& ReviveOffer::GetClassInfo() const { return OfferClassInfo(); }

void ReviveOffer::Awake() {
  // A copy that fails to claim the instance registers nothing, and handlerRegistered stays false
  // so that its OnDestroy does not unregister either.
  if (!ClaimInstance()) return;
  // The routing keeps this callback beyond the call, so it holds the offer weakly and ignores a
  // result that comes after the offer is gone.
  RewardedVideoRouting::Register(CallingPoint(), *this, [offer = eng::Weak<ReviveOffer>(this)](const std::string& r) {
    if (ReviveOffer* live = offer.Get()) live->OnRewardedAdFinish(r);
  });
  handlerRegistered = true;
}

void ReviveOffer::OnDestroy() {
  if (handlerRegistered) RewardedVideoRouting::Unregister(CallingPoint(), *this);
}

// Puts every part of the panel back to its start, since the same object may be shown again after
// an earlier offer was left half way.
void ReviveOffer::OnEnable() {
  counterValue = kStartCount;
  ShowCount();
  pauseCounterBarFill = false;
  if (eng::Image* bar = counterBarImage.Get()) bar->fillAmount = 1.0f;
  // A count left pending by an earlier showing of the panel must not run beside the new one.
  CancelInvoke(kDecreaseCounter);
  Invoke(kDecreaseCounter, kCountStep);
  SetText(videoStatusTextField, "");
  ShowChoices(true);
  ShowResumeButton(false);
}

void ReviveOffer::Update() {
  if (pauseCounterBarFill) return;
  eng::Image* bar = counterBarImage.Get();
  if (!bar) return;
  const float dt = eng::Engine::Current().time().deltaTime();
  // The bar empties by frame time, apart from the count, and is only for show: DecreaseCounter
  // alone ends the offer. The fill is held at 0 so that a long frame cannot take it below.
  bar->fillAmount = bar->fillAmount > 0.0f ? std::max(0.0f, bar->fillAmount - kBarEmptyRate * dt) : 0.0f;
}

void ReviveOffer::DecreaseCounter() {
  --counterValue;
  ShowCount();
  if (eng::Animation* pulse = counterAnim.Get()) pulse->Play();
  PlayCountingAudio();
  // At 2 the call shows 1 and schedules the next step; at 1 it shows 0 and gives up at once, with
  // nothing left pending.
  if (counterValue <= 0) {
    OnGiveUp();
  } else {
    Invoke(kDecreaseCounter, kCountStep);
  }
}

void ReviveOffer::OnGiveUp() {
  CancelInvoke(kDecreaseCounter);
  CallDisplayGameOverPanel();
  eng::Log::Line("dgop");
}

void ReviveOffer::ReviveThroughDiamonds() {
  const int diamonds = Prefs::Get(PrefKeys::kTotalDiamonds);
  // Exactly kRevivePrice is enough and leaves 0 diamonds. A refusal returns before the count is
  // touched, so time keeps running.
  if (diamonds < kRevivePrice) {
    ShowVideoStatus("Insufficient Diamonds!");
    return;
  }
  CancelInvoke(kDecreaseCounter);
  pauseCounterBarFill = true;
  Prefs::Set(PrefKeys::kTotalDiamonds, diamonds - kRevivePrice);
  ShowChoices(false);
  OnSuccesfullRevival();
}

void ReviveOffer::OnSuccesfullRevival() {
  // Also callable by name without a payment before it, so it stops the count itself; a step left
  // pending could still bring up the game-over panel after the revival.
  CancelInvoke(kDecreaseCounter);
  CallOnSuccesfullRevival();
}

void ReviveOffer::ShowRewardedAD() {
  const int answer = RequestRewardedVideo(
      CallingPoint(), [this](const std::string& text, float seconds) { ShowStatusFor(text, seconds); });
  // With any other answer no video is playing, so the count and the choices go on as they were.
  if (answer != rewarded_video::kShowing) return;
  CancelInvoke(kDecreaseCounter);
  pauseCounterBarFill = true;
  ShowChoices(false);
  ShowResumeButton(false);
}

// The texts are matched exactly, and one that fits none of the three changes nothing. After a full
// video the count stays stopped and the resume button is shown; the revival is not called from
// here.
void ReviveOffer::OnRewardedAdFinish(const std::string& curStatus) {
  if (curStatus == "Finished playing") {
    ShowVideoStatus("You have been rewarded with one life.");
    ShowChoices(false);
    ShowResumeButton(true);
  } else if (curStatus == "Skipped") {
    ResumeCountingAfter("Please watch full AD.");
  } else if (curStatus == "Failed") {
    ResumeCountingAfter("AD failed to load.\nTry Again.");
  }
}

void ReviveOffer::ResumeCountingAfter(const std::string& message) {
  ShowVideoStatus(message);
  ShowChoices(true);
  ShowResumeButton(false);
  // Takes one off at once and so restarts the chain of delayed steps that ShowRewardedAD
  // cancelled. A video begun at 3 and skipped resumes at 2; one begun at 1 ends in OnGiveUp.
  DecreaseCounter();
  pauseCounterBarFill = false;
}

void ReviveOffer::ShowVideoStatus(const std::string& status) {
  // Drops the clearing still due for an earlier timed message, which would otherwise wipe this one
  // too soon.
  CancelInvoke(kResetVideoStatus);
  SetText(videoStatusTextField, status);
}

void ReviveOffer::ResetVideoStatus() { SetText(videoStatusTextField, ""); }

void ReviveOffer::ShowStatusFor(const std::string& text, float seconds) {
  ShowVideoStatus(text);
  // Must follow ShowVideoStatus, which cancels any pending reset and would cancel this one too.
  Invoke(kResetVideoStatus, seconds);
}

void ReviveOffer::ShowCount() { SetText(counterTextField, std::to_string(counterValue)); }

void ReviveOffer::ShowChoices(bool shown) {
  for (const eng::Weak<eng::Entity>& choice : continueObjs) SetActive(choice, shown);
}

void ReviveOffer::ShowResumeButton(bool shown) { SetActive(resumeButton, shown); }

void ReviveOffer::PlayCountingAudio() const {
  // The volume is read at each tick, so a changed setting counts from the next one; at 0 nothing
  // is played.
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  eng::AudioSource* source = mAudSrc.Get();
  if (volume > 0.0f && source && countingAudio) source->PlayOneShot(countingAudio, volume);
}

void ReviveOffer::ReportState(nlohmann::json& dump) const {
  const eng::Image* bar = counterBarImage.Get();
  const eng::Entity* resume = resumeButton.Get();
  // A missing bar is reported as 0 and a missing resume button as not shown, so the dump has the
  // same fields either way.
  dump["revive"] = {
      {"count", counterValue},
      {"barFill", bar ? bar->fillAmount : 0.0f},
      {"paused", pauseCounterBarFill},
      {"resumeShown", resume != nullptr && resume->activeSelf()},
  };
}

}  // namespace game
