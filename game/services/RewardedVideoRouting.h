#pragma once

#include <functional>
#include <string>

namespace eng {
class Component;
}

namespace game {

// Where the result of a rewarded video goes. The feature that asked for the video is
// remembered under "RewardedAdCallingPoint"; its component registers a handler for that
// calling point (usually in Awake, next to publishing its Instance). A handler lives only
// as long as its owner component: once the owner is destroyed (its scene unloaded) the
// calling point has no live handler and Ads_Manager skips the result with a console line.
class RewardedVideoRouting {
 public:
  RewardedVideoRouting() = delete;

  // Values stored under "RewardedAdCallingPoint". 2 and anything not listed route nowhere.
  static constexpr int kReviveLevels = 0;   // ReviveManager
  static constexpr int kReviveEndless = 1;  // ReviveManagerEndless
  static constexpr int kShopDisc = 3;       // ShopManagerDisc
  static constexpr int kTreasureBox = 4;    // GamePlayManager_Levels::OpenTreasureBox, routed by Ads_Manager itself
  static constexpr int kReviveBoss = 5;     // ReviveManagerBoss
  static constexpr int kUnlockLevel = 6;    // UnlockLevel_Manager

  // Receives "Finished playing", "Skipped" or "Failed".
  using Handler = std::function<void(const std::string& result)>;

  // The newest registration of a calling point replaces the older one.
  static void Register(int callingPoint, const eng::Component& owner, Handler handler);
  // Removes the handler only if `owner` registered it (a newer owner's handler stays).
  static void Unregister(int callingPoint, const eng::Component& owner);

  static bool HasLiveHandler(int callingPoint);
  // Calls the live handler of the calling point with the result; false when there is none.
  static bool Route(int callingPoint, const std::string& result);

  // Forgets every handler (test isolation).
  static void Clear();
};

}  // namespace game
