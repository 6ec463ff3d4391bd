#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Button.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/services/AdsConfig.h"
#include "game/services/Ads_Manager.h"
#include "game/services/I_InternetConnect.h"
#include "game/services/LocalVideoNetwork.h"
#include "game/services/RewardedVideoOverlay.h"
#include "game/services/RewardedVideoRouting.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace ads_test {

// Owns the handlers a test registers; its results land in `received`.
class HandlerOwner : public eng::Component {
 public:
  std::vector<std::string> received;
};

// An online engine with a preference store, and helpers to create the ad manager with chosen settings.
class AdsTest : public testing_support::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    SetNetwork(eng::NetworkMode::On);
  }

  void SetNetwork(eng::NetworkMode mode) {
    engine->SetService<eng::Reachability>(std::make_shared<eng::Reachability>(mode));
  }

  static int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)); }
  void StepSeconds(double seconds) { Step(FramesFor(seconds)); }

  // Created (Awake) with `settings`; started by the next frame.
  game::Ads_Manager& MakeAds(const game::AdsConfig& settings = {}) {
    eng::Entity& holder = scene().CreateEntity("AdsManager");
    holder.SetActive(false);
    game::Ads_Manager& ads = holder.AddComponent<game::Ads_Manager>();
    ads.config = settings;
    holder.SetActive(true);
    return ads;
  }
  // Created, started and given time for both networks to load.
  game::Ads_Manager& MakeLoadedAds(const game::AdsConfig& settings = {}) {
    game::Ads_Manager& ads = MakeAds(settings);
    Step();
    StepSeconds(std::max(settings.admob.loadSeconds, settings.vantor.loadSeconds) + 0.1);
    return ads;
  }

  static game::AdsConfig OnlyAdmobFills() {
    game::AdsConfig settings;
    settings.vantor.fill = false;
    return settings;
  }
  static game::AdsConfig OnlyVantorFills() {
    game::AdsConfig settings;
    settings.admob.fill = false;
    return settings;
  }

  // A handler for the calling point whose results land in the returned owner.
  HandlerOwner& HandleCallingPoint(int callingPoint) {
    HandlerOwner& owner = scene().CreateEntity("handler" + std::to_string(callingPoint)).AddComponent<HandlerOwner>();
    game::RewardedVideoRouting::Register(callingPoint, owner,
                                         [&owner](const std::string& result) { owner.received.push_back(result); });
    return owner;
  }

  static void StoreCallingPoint(int callingPoint) {
    game::Prefs::Set(game::PrefKeys::kRewardedAdCallingPoint, callingPoint);
  }

  // The overlay's close button, if one is showing.
  eng::Button* CloseButton() {
    eng::Entity* entity = engine->FindActiveEntity(game::RewardedVideoOverlay::kCloseButtonName);
    return entity ? entity->GetComponent<eng::Button>() : nullptr;
  }
  bool PressClose() {
    eng::Button* button = CloseButton();
    return button && button->Press();
  }

  static game::LocalVideoNetwork* Local(const eng::Weak<game::RewardedVideoNetwork>& network) {
    return dynamic_cast<game::LocalVideoNetwork*>(network.Get());
  }

  static int CapturedLines(const std::string& text) {
    int count = 0;
    for (const eng::Log::Entry& entry : eng::Log::Captured()) count += entry.text == text ? 1 : 0;
    return count;
  }
};

}  // namespace ads_test
