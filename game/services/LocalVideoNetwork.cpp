/*
 * Acts out an ad network as a small state machine. Load starts a wait that FinishLoading ends in
 * Loaded or Empty, and Show uses up the loaded video, then either opens the overlay or schedules a
 * failure. The overlay reports back through OnVideoEnded, and either outcome of a show loads again
 * when a placement is set to load by itself.
 */
#include "game/services/LocalVideoNetwork.h"

#include "engine/core/Log.h"
#include "game/services/RewardedVideoOverlay.h"

namespace game {

const eng::ClassInfo& LocalVideoNetwork::GetClassInfo() const {
  using N = LocalVideoNetwork;
  // Invoke finds its target by name, so these texts must match the ones passed to it below.
  static const eng::ClassInfo info = eng::ClassInfo::Make<N>(
      "LocalVideoNetwork", {{"FinishLoading", &N::FinishLoading}, {"DeliverShowFailure", &N::DeliverShowFailure}});
  return info;
}

void LocalVideoNetwork::Initialize(const std::string& newAppId, bool newTestMode) {
  appId = newAppId;
  testMode = newTestMode;
  isInitialized = true;
  if (!autoLoadPlacement.empty()) Load(autoLoadPlacement);
}

void LocalVideoNetwork::Load(const std::string& adUnitId) {
  unitId = adUnitId;
  loadState = LoadState::Loading;
  // A load asked for during another restarts the wait; otherwise the earlier call would finish the
  // new load too soon.
  CancelInvoke("FinishLoading");
  Invoke("FinishLoading", settings.loadSeconds);
}

void LocalVideoNetwork::FinishLoading() {
  if (loadState != LoadState::Loading) return;
  if (!settings.fill) {
    loadState = LoadState::Empty;
    if (events.failedToLoad) events.failedToLoad("No fill for " + unitId);
    return;
  }
  loadState = LoadState::Loaded;
  if (events.loaded) events.loaded();
}

bool LocalVideoNetwork::Show() {
  if (loadState != LoadState::Loaded || showing) return false;
  loadState = LoadState::Empty;
  if (settings.fail) {
    // Show still answers true here: the failure follows as a delayed call, through failedToShow.
    Invoke("DeliverShowFailure", 0.0f);
    return true;
  }
  showing = true;
  Overlay().Play(settings.name, settings.videoSeconds);
  if (events.opening) events.opening();
  return true;
}

void LocalVideoNetwork::DeliverShowFailure() {
  if (events.failedToShow) events.failedToShow("The video of " + unitId + " could not be shown");
  if (!autoLoadPlacement.empty()) Load(autoLoadPlacement);
}

void LocalVideoNetwork::OnVideoEnded(Ending ending) {
  if (!showing) return;
  // Cleared before the event, so a handler that asks IsShowing gets false and a second end report
  // is dropped.
  showing = false;
  if (events.ended) events.ended(ending);
  if (!autoLoadPlacement.empty()) Load(autoLoadPlacement);
}

float LocalVideoNetwork::SecondsLeft() const {
  const RewardedVideoOverlay* shown = mOverlay.Get();
  return showing && shown ? shown->SecondsLeft() : 0.0f;
}

RewardedVideoOverlay& LocalVideoNetwork::Overlay() {
  if (RewardedVideoOverlay* existing = mOverlay.Get()) return *existing;
  RewardedVideoOverlay& created = RewardedVideoOverlay::Create(*this);
  mOverlay = created;
  return created;
}

}  // namespace game
