#pragma once

#include <string>

#include "engine/core/LifeToken.h"
#include "game/services/AdsConfig.h"
#include "game/services/RewardedVideoNetwork.h"

namespace game {

class RewardedVideoOverlay;

// Our own advertising network, used for both the primary and the Vantor network with their own settings. A load
// takes loadSeconds and fills when `fill` is set; showing puts up the overlay for videoSeconds, or fails when
// `fail` is set. All waiting is done with delayed calls, so a headless run always ends the same way.
class LocalVideoNetwork : public RewardedVideoNetwork {
 public:
  AdNetworkSettings settings;
  // A network that keeps this placement loaded by itself: after initialising and after every show
  // (the Vantor network does; the primary network loads only when asked).
  std::string autoLoadPlacement;

  const eng::ClassInfo& GetClassInfo() const override;

  void Initialize(const std::string& appId, bool testMode) override;
  void SetEvents(Events newEvents) override { events = std::move(newEvents); }
  void Load(const std::string& adUnitId) override;
  bool IsLoaded() const override { return loadState == LoadState::Loaded; }
  bool Show() override;

  const std::string& NetworkName() const override { return settings.name; }
  bool IsShowing() const override { return showing; }
  float SecondsLeft() const override;

  bool initialized() const { return isInitialized; }
  bool loading() const { return loadState == LoadState::Loading; }
  const std::string& adUnitId() const { return unitId; }
  RewardedVideoOverlay* overlay() const { return mOverlay.Get(); }

  // Delayed calls.
  void FinishLoading();
  void DeliverShowFailure();

  // From the overlay.
  void OnVideoEnded(Ending ending);

 private:
  enum class LoadState { Empty, Loading, Loaded };

  RewardedVideoOverlay& Overlay();

  Events events;
  LoadState loadState = LoadState::Empty;
  std::string unitId;
  std::string appId;
  bool testMode = false;
  bool isInitialized = false;
  bool showing = false;
  eng::Weak<RewardedVideoOverlay> mOverlay;
};

}  // namespace game
