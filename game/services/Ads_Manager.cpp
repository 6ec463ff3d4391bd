/*
 * Shows rewarded videos through two local networks, the primary one and Vantor, and delivers each
 * outcome to the game feature that asked for the video. Awake claims the single instance, takes
 * the settings and decides from the device's reachability whether the networks are used; Start
 * then creates them and begins loading. Each network reports through a set of event callbacks,
 * which the handlers turn into one of three result texts. RouteRewardedAdResult sends that text on
 * by the calling point stored in Prefs, so a feature has to store its calling point before the
 * video's result arrives.
 */
#include "game/services/Ads_Manager.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/services/AdsConfigLoader.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/LocalVideoNetwork.h"
#include "game/services/RewardedVideoRouting.h"

namespace game {
namespace {

// These texts are the results themselves: they are kept in the status fields, passed to
// RewardedVideoRouting::Route and written to the log, so rewording one changes what the receivers
// get.
constexpr const char* kFinished = "Finished playing";
constexpr const char* kSkipped = "Skipped";
constexpr const char* kFailed = "Failed";

// The feature behind each calling point that has a handler, for the line written when it is not live.
const char* HandlerName(int callingPoint) {
  switch (callingPoint) {
    case RewardedVideoRouting::kReviveLevels:
      return "ReviveManager";
    case RewardedVideoRouting::kReviveEndless:
      return "ReviveManagerEndless";
    case RewardedVideoRouting::kShopDisc:
      return "ShopManagerDisc";
    case RewardedVideoRouting::kTreasureBox:
      return "GamePlayManager_Levels";
    case RewardedVideoRouting::kReviveBoss:
      return "ReviveManagerBoss";
    case RewardedVideoRouting::kUnlockLevel:
      return "UnlockLevel_Manager";
    default:
      return nullptr;
  }
}

// callingPoint must be one of the six that HandlerName knows. For any other it returns a null
// pointer, which can't be joined to a string; RouteRewardedAdResult keeps to this by calling here
// only from its named cases.
void SkipNotLive(int callingPoint, const std::string& result) {
  eng::Log::Line("Rewarded video result \"" + result + "\" for calling point " + std::to_string(callingPoint) +
                 " not delivered: " + HandlerName(callingPoint) + " is not live");
}

}  // namespace

eng::Instance<Ads_Manager> Ads_Manager::_Instance{"Ads_Manager._Instance"};

// The texts are the names the methods are reached by, and they can differ from the C++ names. The
// two show methods that return a code are listed through ByName wrappers that drop it.
const eng::ClassInfo& Ads_Manager::GetClassInfo() const {
  using A = Ads_Manager;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<A>("Ads_Manager", {{"_ShowVantor_Else_AdmobRewardedAd", &A::ShowVantorElseAdmobByName},
                                              {"_ShowAdmobRewardedAd", &A::_ShowAdmobRewardedAd},
                                              {"_ShowVantorRewardedVideo", &A::ShowVantorRewardedVideoByName},
                                              {"_ShowAdmobElseVantorRewardedAd", &A::_ShowAdmobElseVantorRewardedAd},
                                              {"_ShowVantorElseAdmobRewardedAd", &A::_ShowVantorElseAdmobRewardedAd},
                                              {"CreateAndLoadRewardedAd", &A::CreateAndLoadRewardedAd},
                                              {"HandleRewardedAdLoaded", &A::HandleRewardedAdLoaded},
                                              {"HandleRewardedAdFailedToLoad", &A::HandleRewardedAdFailedToLoad},
                                              {"HandleRewardedAdOpening", &A::HandleRewardedAdOpening},
                                              {"HandleRewardedAdFailedToShow", &A::HandleRewardedAdFailedToShow},
                                              {"HandleUserEarnedReward", &A::HandleUserEarnedReward},
                                              {"HandleRewardedAdClosed", &A::HandleRewardedAdClosed},
                                              {"RouteRewardedAdResult", &A::RouteRewardedAdResult}});
  return info;
}

// ---------------------------------------------------------------- creation and start

void Ads_Manager::Awake() {
  // A second manager marks itself before asking for its destruction. Start and ReportState test
  // the mark, so a duplicate that is still around creates no networks and doesn't overwrite the
  // first one's state.
  if (!_Instance.Claim(*this)) {
    isDuplicate = true;
    entity().Destroy();
    return;
  }
  eng::Engine::Current().scenes().DontDestroyOnLoad(entity());
  // Settings supplied in `config` take precedence, and the shared file isn't consulted then.
  const AdsConfig& settings = config ? *config : AdsConfigLoader::Shared();
  ApplyConfig(settings);
  FollowReachability();
  // Has to follow ApplyConfig, which writes the ordinary ids into the same two members. With the
  // default settings on Android, for example, "flailrise-primary-app" is replaced by
  // "flailrise-primary-app-android". Start passes on whatever ids are left here.
  if (useAdmobTestIdsForNow) {
    const AdmobIds& fixed = settings.FixedIdsFor(currentPlatform);
    admobAppId = fixed.appId;
    admobRewardedVideoID = fixed.rewardedVideoId;
  }
}

void Ads_Manager::ApplyConfig(const AdsConfig& settings) {
  currentPlatform = settings.currentPlatform;
  useAdmobTestIdsForNow = settings.useAdmobTestIdsForNow;
  admobAppId = settings.admobIds.appId;
  admobRewardedVideoID = settings.admobIds.rewardedVideoId;
  vantorGameId = settings.vantorGameId;
  vantorAdTestMode = settings.vantorAdTestMode;
  admobSettings = settings.admob;
  vantorSettings = settings.vantor;
}

// Decided once for the run: without internet neither network is used, with it both are, whatever the scene set.
void Ads_Manager::FollowReachability() {
  const std::optional<eng::NetworkReachability> state = I_InternetConnect::DeviceReachability();
  if (!state) eng::Log::Diagnostic("Ads_Manager: the engine has no reachability service; rewarded videos are off");
  // An absent service counts as offline, and testing `state` first keeps the empty optional from
  // being read.
  const bool online = state && *state != eng::NetworkReachability::NotReachable;
  isUsingAdmobRewardedVideo = online;
  isUsingVantorAds = online;
}

void Ads_Manager::Start() {
  if (isDuplicate) return;
  if (isUsingAdmobRewardedVideo) {
    InitializeAdmob();
  } else {
    eng::Log::Line("Admob rewarded video is not in use; the primary network is not initialised");
  }
  if (isUsingVantorAds) {
    InitializeVantor();
  } else {
    eng::Log::Line("Vantor ads are not in use; the Vantor network is not initialised");
  }
  // Loading comes after InitializeAdmob, which creates the network; without one,
  // CreateAndLoadRewardedAd does nothing. Vantor has no such call, as its placement is handed to
  // the network when it is added.
  if (isUsingAdmobRewardedVideo) CreateAndLoadRewardedAd();
}

void Ads_Manager::InitializeAdmob() {
  try {
    // A network that is already set is kept, so no second component is added to the entity.
    if (!admobNetwork) admobNetwork = &AddLocalNetwork(admobSettings, "");
    admobNetwork->Initialize(admobAppId, false);
  } catch (const std::exception&) {
    // A network that cannot start leaves its videos unloaded.
  }
}

void Ads_Manager::InitializeVantor() {
  try {
    if (!vantorNetwork) vantorNetwork = &AddLocalNetwork(vantorSettings, kVantorPlacement);
    // The callbacks are in place before Initialize, so an event raised during or after start-up
    // finds its handler.
    vantorNetwork->SetEvents(VantorEvents());
    vantorNetwork->Initialize(vantorGameId, vantorAdTestMode);
  } catch (const std::exception&) {
    // As above.
  }
}

// Adds the network as a component of the manager's own entity, which Awake has kept across scene
// changes. The entity owns it; the caller just keeps a reference.
RewardedVideoNetwork& Ads_Manager::AddLocalNetwork(const AdNetworkSettings& settings,
                                                   const std::string& autoLoadPlacement) {
  LocalVideoNetwork& network = entity().AddComponent<LocalVideoNetwork>();
  network.settings = settings;
  network.autoLoadPlacement = autoLoadPlacement;
  return network;
}

void Ads_Manager::CreateAndLoadRewardedAd() {
  try {
    if (RewardedVideoNetwork* network = admobNetwork.Get()) {
      // The callbacks are set again before every load, so the first load needs no separate set-up
      // and a loaded event can't come before its handler.
      network->SetEvents(AdmobEvents());
      network->Load(admobRewardedVideoID);
    }
  } catch (const std::exception&) {
    // No video this time; the next close tries again.
  }
}

// The primary network reports a watched video as a granted reward followed by the close.
RewardedVideoNetwork::Events Ads_Manager::AdmobEvents() {
  // The callbacks hold a weak reference because the network may keep them after the manager is
  // gone; each one then does nothing.
  const eng::Weak<Ads_Manager> self(*this);
  RewardedVideoNetwork::Events events;
  events.loaded = [self] {
    if (self) self->HandleRewardedAdLoaded();
  };
  events.failedToLoad = [self](const std::string& message) {
    if (self) self->HandleRewardedAdFailedToLoad(message);
  };
  events.opening = [self] {
    if (self) self->HandleRewardedAdOpening();
  };
  events.failedToShow = [self](const std::string& message) {
    if (self) self->HandleRewardedAdFailedToShow(message);
  };
  events.ended = [self](RewardedVideoNetwork::Ending ending) {
    // The reward must be handled before the close, since HandleRewardedAdClosed reads
    // isFullVideoWatched to decide whether the video was skipped. The reference is tested again on
    // the next line because delivering the reward runs game code, which could destroy the manager.
    if (self && ending == RewardedVideoNetwork::Ending::WatchedToEnd) self->HandleUserEarnedReward();
    if (self) self->HandleRewardedAdClosed();
  };
  return events;
}

// The Vantor network speaks of its placement: ready, error, start and finish with an outcome.
RewardedVideoNetwork::Events Ads_Manager::VantorEvents() {
  const eng::Weak<Ads_Manager> self(*this);
  RewardedVideoNetwork::Events events;
  events.loaded = [self] {
    if (self) self->OnVantorAdsReady(kVantorPlacement);
  };
  events.failedToLoad = [self](const std::string& message) {
    if (self) self->OnVantorAdsDidError(message);
  };
  events.opening = [self] {
    if (self) self->OnVantorAdsDidStart(kVantorPlacement);
  };
  // Vantor has no separate result for a video that fails to show, so it is reported as a finish
  // with the outcome Failed. Any ending other than WatchedToEnd counts as Skipped below.
  events.failedToShow = [self](const std::string& /*message*/) {
    if (self) self->OnVantorAdsDidFinish(kVantorPlacement, VantorShowResult::Failed);
  };
  events.ended = [self](RewardedVideoNetwork::Ending ending) {
    const VantorShowResult result =
        ending == RewardedVideoNetwork::Ending::WatchedToEnd ? VantorShowResult::Finished : VantorShowResult::Skipped;
    if (self) self->OnVantorAdsDidFinish(kVantorPlacement, result);
  };
  return events;
}

// ---------------------------------------------------------------- requests

bool Ads_Manager::IsAdmobReady() const {
  const RewardedVideoNetwork* network = admobNetwork.Get();
  return network && network->IsLoaded();
}

bool Ads_Manager::IsVantorReady() const {
  const RewardedVideoNetwork* network = vantorNetwork.Get();
  return network && network->IsLoaded();
}

bool Ads_Manager::ShowAdmob() { return admobNetwork && admobNetwork->Show(); }

bool Ads_Manager::ShowVantor() { return vantorNetwork && vantorNetwork->Show(); }

// Prefers Vantor and falls back to the primary network, telling the caller through the returned
// code what happened. Both networks must be in use, even though one would do to show a video;
// FollowReachability switches them together, so kNotInUse normally means the device was offline at
// start. The outcome of the video itself comes later through RouteRewardedAdResult, not through
// this code.
int Ads_Manager::_ShowVantor_Else_AdmobRewardedAd() {
  if (!isUsingVantorAds || !isUsingAdmobRewardedVideo) return kNotInUse;
  try {
    if (IsVantorReady()) {
      ShowVantor();
      return kShowing;
    }
    if (IsAdmobReady()) {
      ShowAdmob();
      return kShowing;
    }
    eng::Log::Line("Both Rewarded ads are not ready yet");
    return kNotReady;
  } catch (const std::exception&) {
    return kError;
  }
}

void Ads_Manager::_ShowAdmobRewardedAd() {
  if (!isUsingAdmobRewardedVideo) return;
  try {
    if (IsAdmobReady()) {
      ShowAdmob();
    } else {
      eng::Log::Line("Rewarded ad is not ready yet");
    }
  } catch (const std::exception&) {
    // Test panel only; nothing to tell.
  }
}

int Ads_Manager::_ShowVantorRewardedVideo() {
  if (!isUsingVantorAds) return kNotInUse;
  try {
    if (IsVantorReady()) {
      ShowVantor();
      return kShowing;
    }
    eng::Log::Line("Ad Not Available!");
    return kNotReady;
  } catch (const std::exception&) {
    return kError;
  }
}

void Ads_Manager::_ShowAdmobElseVantorRewardedAd() { ShowEitherForTestPanel(false); }

void Ads_Manager::_ShowVantorElseAdmobRewardedAd() { ShowEitherForTestPanel(true); }

// With one network switched off, the other is tried alone. With both on, the preferred one is
// tried first: for vantorFirst false, with only Vantor ready, the first two tests fail and the
// third shows Vantor. The third test needs !vantorFirst because in the other order Vantor has
// already been found not ready.
void Ads_Manager::ShowEitherForTestPanel(bool vantorFirst) {
  if (!isUsingVantorAds) {
    _ShowAdmobRewardedAd();
    return;
  }
  if (!isUsingAdmobRewardedVideo) {
    _ShowVantorRewardedVideo();
    return;
  }
  try {
    if (vantorFirst && IsVantorReady()) {
      ShowVantor();
    } else if (IsAdmobReady()) {
      ShowAdmob();
    } else if (!vantorFirst && IsVantorReady()) {
      ShowVantor();
    } else {
      eng::Log::Line("Both Rewarded ads are not ready yet");
    }
  } catch (const std::exception&) {
    // Test panel only.
  }
}

void Ads_Manager::ShowVantorElseAdmobByName() { _ShowVantor_Else_AdmobRewardedAd(); }

void Ads_Manager::ShowVantorRewardedVideoByName() { _ShowVantorRewardedVideo(); }

// ---------------------------------------------------------------- primary-network events

void Ads_Manager::HandleRewardedAdLoaded() {
  eng::Log::Line("HandleRewardedAdLoaded event received");
  // Clears what the previous video left behind, so an earlier reward can't make the next video
  // look watched.
  isFullVideoWatched = false;
}

void Ads_Manager::HandleRewardedAdFailedToLoad(const std::string& message) {
  eng::Log::Line("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void Ads_Manager::HandleRewardedAdOpening() {
  eng::Log::Line("HandleRewardedAdOpening event received");
  isFullVideoWatched = false;
}

// Delivers Failed at once, so the feature that asked gets an answer even though no video played.
void Ads_Manager::HandleRewardedAdFailedToShow(const std::string& message) {
  eng::Log::Line("HandleRewardedAdFailedToShow event received with message: " + message);
  admobRewardedAdStatus = kFailed;
  RouteRewardedAdResult(admobRewardedAdStatus);
}

void Ads_Manager::HandleUserEarnedReward() {
  eng::Log::Line("HandleUserEarnedReward event received");
  // Set before the result is routed, so the flag is already right for the close that follows and
  // for any game code the delivery runs.
  isFullVideoWatched = true;
  admobRewardedAdStatus = kFinished;
  RouteRewardedAdResult(admobRewardedAdStatus);
}

// Closes both kinds of ending. After a watched video the flag is true, Finished has already been
// delivered, and nothing more is routed; after an early exit the flag is still false from the
// opening, and Skipped is delivered here. Either way the requester gets one result.
void Ads_Manager::HandleRewardedAdClosed() {
  eng::Log::Line("HandleRewardedAdClosed event received");
  if (!isFullVideoWatched) {
    admobRewardedAdStatus = kSkipped;
    RouteRewardedAdResult(admobRewardedAdStatus);
  }
  // Loads the next video last. The loaded event clears isFullVideoWatched, so loading before the
  // test above could turn a watched video into a skipped one.
  if (isUsingAdmobRewardedVideo) CreateAndLoadRewardedAd();
}

// ---------------------------------------------------------------- Vantor listener

void Ads_Manager::OnVantorAdsReady(const std::string& placementId) {
  // Ready, error and start change only the status text, which ReportState shows; nothing is routed
  // until the finish.
  if (placementId == kVantorPlacement) vantorRewardedAdStatus = "Ready to play";
}

void Ads_Manager::OnVantorAdsDidError(const std::string& /*message*/) {
  vantorRewardedAdStatus = "Error in VantorRewAD";
}

void Ads_Manager::OnVantorAdsDidStart(const std::string& /*placementId*/) {
  vantorRewardedAdStatus = "Started to play";
}

// Vantor gives its outcome in a single event, so each finish routes exactly one result and
// isFullVideoWatched plays no part.
void Ads_Manager::OnVantorAdsDidFinish(const std::string& /*placementId*/, VantorShowResult showResult) {
  switch (showResult) {
    case VantorShowResult::Finished:
      vantorRewardedAdStatus = kFinished;
      break;
    case VantorShowResult::Skipped:
      vantorRewardedAdStatus = kSkipped;
      break;
    case VantorShowResult::Failed:
      eng::Log::Warning("The ad did not finish due to an error.");
      vantorRewardedAdStatus = kFailed;
      break;
  }
  RouteRewardedAdResult(vantorRewardedAdStatus);
}

// ---------------------------------------------------------------- routing

void Ads_Manager::RouteRewardedAdResult(const std::string& result) {
  // The calling point is read when the result arrives, not when the video was requested, so
  // changing the preference while a video plays redirects its result. A value outside the six
  // cases drops the result without a log line.
  const int callingPoint = Prefs::Get(PrefKeys::kRewardedAdCallingPoint);
  switch (callingPoint) {
    case RewardedVideoRouting::kTreasureBox:
      RouteToTreasureBox(result);
      return;
    case RewardedVideoRouting::kReviveLevels:
    case RewardedVideoRouting::kReviveEndless:
    case RewardedVideoRouting::kShopDisc:
    case RewardedVideoRouting::kReviveBoss:
    case RewardedVideoRouting::kUnlockLevel:
      // Route returning false is taken to mean that the feature has no live handler, for instance
      // after its scene was left. The result is then logged and dropped, not kept for later.
      if (!RewardedVideoRouting::Route(callingPoint, result)) SkipNotLive(callingPoint, result);
      return;
    default:
      return;
  }
}

// The box opens whatever the video's outcome.
void Ads_Manager::RouteToTreasureBox(const std::string& result) {
  // `result` is used only for the log line when no levels manager is live; a skipped or failed
  // video opens the box just as a finished one does.
  if (GamePlayManager_Levels* levels = GamePlayManager_Levels::_Instance.get()) {
    levels->OpenTreasureBox();
  } else {
    SkipNotLive(RewardedVideoRouting::kTreasureBox, result);
  }
}

// ---------------------------------------------------------------- state dump

const RewardedVideoNetwork* Ads_Manager::ShowingNetwork() const {
  // Vantor is looked at first, so it would be the one reported if both networks were showing.
  // Returns null when no video is on screen.
  for (const RewardedVideoNetwork* network : {vantorNetwork.Get(), admobNetwork.Get()}) {
    if (network && network->IsShowing()) return network;
  }
  return nullptr;
}

void Ads_Manager::ReportState(nlohmann::json& dump) const {
  if (isDuplicate) return;
  const RewardedVideoNetwork* showing = ShowingNetwork();
  // Assigning the whole object replaces any earlier "ads" entry in the dump. With no video
  // showing, overlayNetwork is empty and secondsLeft is 0, so overlayShown is the field to test.
  dump["ads"] = {
      {"isUsingAdmobRewardedVideo", isUsingAdmobRewardedVideo},
      {"isUsingVantorAds", isUsingVantorAds},
      {"admobReady", IsAdmobReady()},
      {"vantorReady", IsVantorReady()},
      {"admobRewardedAdStatus", admobRewardedAdStatus},
      {"vantorRewardedAdStatus", vantorRewardedAdStatus},
      {"isFullVideoWatched", isFullVideoWatched},
      {"overlayShown", showing != nullptr},
      {"overlayNetwork", showing ? showing->NetworkName() : ""},
      {"secondsLeft", showing ? showing->SecondsLeft() : 0.0f},
      {"callingPoint", Prefs::Get(PrefKeys::kRewardedAdCallingPoint)},
  };
}

}  // namespace game
