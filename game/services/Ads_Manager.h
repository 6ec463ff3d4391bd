#pragma once

#include <optional>
#include <string>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Statics.h"
#include "game/services/AdsConfig.h"
#include "game/services/RewardedVideoNetwork.h"

namespace game {

// Outcome of a Vantor network video, as its finish callback reports it.
enum class VantorShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// Rewarded videos from two networks, the primary one and the Vantor network (the fallback), and the routing of
// each video's result word ("Finished playing", "Skipped", "Failed") to the feature that asked for it, by the
// calling point stored under "RewardedAdCallingPoint". The first manager lives for the whole run of the app;
// later copies destroy themselves.
class Ads_Manager : public eng::Component,  // NOLINT(readability-identifier-naming): the game's name
                    public eng::StateReporter {
 public:
  static constexpr const char* kVantorPlacement = "rewardedVideo";
  // Answers of _ShowVantor_Else_AdmobRewardedAd and _ShowVantorRewardedVideo.
  static constexpr int kShowing = 1;
  static constexpr int kNotReady = 2;
  static constexpr int kNotInUse = 3;
  static constexpr int kError = 99;

  static eng::Instance<Ads_Manager> _Instance;  // NOLINT(readability-identifier-naming): the game's name

  // Settings; at creation they are taken from `config` (or data/config.json when it is left empty), and the
  // two "in use" flags then follow the internet reachability.
  std::optional<AdsConfig> config;
  bool isUsingAdmobRewardedVideo = true;
  bool isUsingVantorAds = true;
  std::string admobAppId;
  std::string admobRewardedVideoID;  // NOLINT(readability-identifier-naming): the game's name
  std::string vantorGameId;
  gamePlatform currentPlatform = gamePlatform::Android;
  bool useAdmobTestIdsForNow = false;
  bool vantorAdTestMode = true;

  // The networks; when left empty, local networks with the configured behaviour are added at scene start.
  eng::Weak<RewardedVideoNetwork> admobNetwork;
  eng::Weak<RewardedVideoNetwork> vantorNetwork;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  // --- Requests.
  int _ShowVantor_Else_AdmobRewardedAd();  // NOLINT(readability-identifier-naming): the game's name
  void _ShowAdmobRewardedAd();             // NOLINT(readability-identifier-naming): the game's name
  int _ShowVantorRewardedVideo();          // NOLINT(readability-identifier-naming): the game's name
  void _ShowAdmobElseVantorRewardedAd();   // NOLINT(readability-identifier-naming): the game's name
  void _ShowVantorElseAdmobRewardedAd();   // NOLINT(readability-identifier-naming): the game's name

  // --- The next primary-network video.
  void CreateAndLoadRewardedAd();

  // --- Primary-network events.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();

  // --- Vantor network listener.
  void OnVantorAdsReady(const std::string& placementId);
  void OnVantorAdsDidError(const std::string& message);
  void OnVantorAdsDidStart(const std::string& placementId);
  void OnVantorAdsDidFinish(const std::string& placementId, VantorShowResult showResult);

  // Delivers a result word to the handler of the stored calling point.
  void RouteRewardedAdResult(const std::string& result);

  const std::string& VantorRewardedAdStatus() const { return vantorRewardedAdStatus; }
  const std::string& AdmobRewardedAdStatus() const { return admobRewardedAdStatus; }
  bool IsFullVideoWatched() const { return isFullVideoWatched; }
  bool IsAdmobReady() const;
  bool IsVantorReady() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The test panel's two orders of asking both networks.
  void ShowEitherForTestPanel(bool vantorFirst);
  void ApplyConfig(const AdsConfig& settings);
  void FollowReachability();
  void InitializeAdmob();
  void InitializeVantor();
  RewardedVideoNetwork& AddLocalNetwork(const AdNetworkSettings& settings, const std::string& autoLoadPlacement);
  RewardedVideoNetwork::Events AdmobEvents();
  RewardedVideoNetwork::Events VantorEvents();
  bool ShowAdmob();
  bool ShowVantor();
  void ShowVantorElseAdmobByName();
  void ShowVantorRewardedVideoByName();
  void RouteToTreasureBox(const std::string& result);
  const RewardedVideoNetwork* ShowingNetwork() const;

  bool isDuplicate = false;
  AdNetworkSettings admobSettings;
  AdNetworkSettings vantorSettings;
  std::string vantorRewardedAdStatus = "Null";
  std::string admobRewardedAdStatus;
  bool isFullVideoWatched = false;
};

}  // namespace game
