/*
 * Runs a grid of ball buttons in which choosing a ball, unlocking one by video and drawing the
 * result all meet in the preferences. SelectDisc writes the chosen ball, and the frame and
 * Update's spin read it back. ShowRewardedAD remembers which ball is wanted and requests a video;
 * the answer comes through the handler that Awake registers with RewardedVideoRouting. A finished
 * video clears the ball's lock preference, after which the covers are redrawn from those
 * preferences.
 */
#include "game/play/WidgetAccess.h"
#include "game/menu/ShopManagerDisc.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/Prefs.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/RewardedVideoRequest.h"
#include "game/services/RewardedVideoRouting.h"

namespace game {

eng::Instance<ShopManagerDisc> ShopManagerDisc::Instance{"ShopManagerDisc.Instance"};

namespace {

constexpr const char* kResetVideoStatus = "ResetVideoStatus";

bool InGrid(int disc) { return disc >= 0 && disc < ShopManagerDisc::kDiscCount; }

}  // namespace

const eng::ClassInfo& ShopManagerDisc::GetClassInfo() const {
  using S = ShopManagerDisc;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<S>("ShopManagerDisc", {{"SelectDisc", &S::SelectDisc},
                                                  {"ShowRewardedAD", &S::ShowRewardedAD},
                                                  {"UnlockDiskOnSuccessfulVideo", &S::UnlockDiskOnSuccessfulVideo},
                                                  {"ShowTotalDiamonds", &S::ShowTotalDiamonds},
                                                  {"EnableUnlockedDiscs", &S::EnableUnlockedDiscs},
                                                  {"SetSelecctorImagePosition", &S::SetSelecctorImagePosition},
                                                  {"ShowVideoStatus", &S::ShowVideoStatus},
                                                  {"ResetVideoStatus", &S::ResetVideoStatus}});
  return info;
}

void ShopManagerDisc::Awake() {
  // Only a component that wins the claim registers a handler; the covers and the frame are set up
  // either way.
  if (Instance.Claim(*this)) {
    RewardedVideoRouting::Register(RewardedVideoRouting::kShopDisc, *this,
                                   [shop = eng::Weak<ShopManagerDisc>(this)](const std::string& result) {
                                     // If the shop is gone when a result arrives, the weak
                                     // reference yields null and the result is dropped.
                                     if (ShopManagerDisc* live = shop.Get()) live->UnlockDiskOnSuccessfulVideo(result);
                                   });
    handlerRegistered = true;
  }
  EnableUnlockedDiscs();
  SetSelecctorImagePosition();
}

void ShopManagerDisc::OnDestroy() {
  // Without the flag, a component that lost the claim would ask to unregister a handler it never
  // registered.
  if (handlerRegistered) RewardedVideoRouting::Unregister(RewardedVideoRouting::kShopDisc, *this);
}

void ShopManagerDisc::OnEnable() { ShowTotalDiamonds(); }

void ShopManagerDisc::Update() {
  // Read every frame, so a choice stored elsewhere, such as by ShopManager's browser, moves the
  // spin at once.
  const int chosen = Prefs::Get(PrefKeys::kCurrentPlayerBallTex);
  if (!InGrid(chosen)) return;
  eng::Button* button = allDiscButtons[static_cast<std::size_t>(chosen)].Get();
  if (!button) return;
  const float dt = eng::Engine::Current().time().deltaTime();
  // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame turns
  // the button by -2 degrees.
  button->transform().Rotate({0.0f, 0.0f, kSpinSpeed * dt});
}

void ShopManagerDisc::ShowTotalDiamonds() {
  SetText(diamondTextField, std::to_string(Prefs::Get(PrefKeys::kTotalDiamonds)));
}

void ShopManagerDisc::EnableUnlockedDiscs() {
  // A cover past the last ball has no lock key to follow.
  const std::size_t covers = std::min(allLockObjs.size(), static_cast<std::size_t>(kDiscCount));
  for (std::size_t i = 0; i < covers; ++i) {
    eng::Entity* cover = allLockObjs[i].Get();
    if (cover) cover->SetActive(Prefs::Get(PrefKeys::BallLocked(static_cast<int>(i))) != 0);
  }
}

glm::vec2 ShopManagerDisc::SelectorPositionFor(int chosenDisc) {
  if (!InGrid(chosenDisc)) return kFirstDiscPosition;
  const int column = chosenDisc % kColumns;
  const int row = chosenDisc / kColumns;
  // Ball 6 is in column 2 and row 1, so it lies at (-375 + 2 * 250, 450 - 300) = (125, 150).
  return kFirstDiscPosition + kDiscSpacing * glm::vec2(static_cast<float>(column), static_cast<float>(row));
}

void ShopManagerDisc::SetSelecctorImagePosition() {
  // Kept in the member even without a frame, so ReportState has the position either way.
  selectorPosition = SelectorPositionFor(Prefs::Get(PrefKeys::kCurrentPlayerBallTex));
  if (eng::UiRect* frame = selectorImage.Get()) frame->anchoredPosition = selectorPosition;
}

void ShopManagerDisc::SelectDisc(int discNumber) {
  // Only the grid's own buttons should call this; a stray number from a script must not become the choice.
  if (!InGrid(discNumber)) {
    eng::Log::Diagnostic("ShopManagerDisc: no ball " + std::to_string(discNumber) + " in the grid; choice kept");
    return;
  }
  Prefs::Set(PrefKeys::kCurrentPlayerBallTex, discNumber);
  SetSelecctorImagePosition();
}

void ShopManagerDisc::ShowRewardedAD(int dtul) {
  if (I_InternetConnect::isInternetAvailable) diskToUnlock = dtul;
  RequestRewardedVideo(RewardedVideoRouting::kShopDisc,
                       [this](const std::string& text, float seconds) { ShowStatusFor(text, seconds); });
}

void ShopManagerDisc::UnlockDiskOnSuccessfulVideo(const std::string& curStatus) {
  if (curStatus == "Finished playing") {
    ShowVideoStatus("New Skin Unlocked!");
    // The lock is cleared before the covers are redrawn, since EnableUnlockedDiscs reads the lock
    // preferences.
    UnlockDisk();
    EnableUnlockedDiscs();
  } else if (curStatus == "Skipped") {
    ShowVideoStatus("Please watch full AD.");
  } else if (curStatus == "Failed") {
    ShowVideoStatus("AD failed to load.\nTry Again.");
  }
}

void ShopManagerDisc::UnlockDisk() {
  for (const int disc : kVideoDiscs) {
    // The remembered number counts from 1, so 5 unlocks ball 4. A number that matches none of the
    // video balls changes nothing.
    if (diskToUnlock == disc + 1) Prefs::Set(PrefKeys::BallLocked(disc), 0);
  }
}

void ShopManagerDisc::ShowVideoStatus(const std::string& status) {
  // Drops a reset left over from an earlier status, which would otherwise wipe the new text early.
  CancelInvoke(kResetVideoStatus);
  SetText(videoStatusTextField, status);
}

void ShopManagerDisc::ResetVideoStatus() { SetText(videoStatusTextField, ""); }

void ShopManagerDisc::ShowStatusFor(const std::string& text, float seconds) {
  ShowVideoStatus(text);
  // Has to follow ShowVideoStatus, which would cancel a reset scheduled before it.
  Invoke(kResetVideoStatus, seconds);
}

void ShopManagerDisc::ReportState(nlohmann::json& dump) const {
  dump["shop"]["ball"] = Prefs::Get(PrefKeys::kCurrentPlayerBallTex);
  dump["shop"]["selector"] = {selectorPosition.x, selectorPosition.y};
}

}  // namespace game
