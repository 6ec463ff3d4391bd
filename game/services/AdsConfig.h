#pragma once

#include <string>

namespace game {

// The platform the advertising identifiers are for.
enum class gamePlatform { Android = 0, Iphone = 1 };  // NOLINT(readability-identifier-naming): the game's name

// How one of our local advertising networks behaves: whether it has a video to give (fill), how long a video takes
// to load, how long it plays, and whether showing it fails.
struct AdNetworkSettings {
  std::string name;
  bool fill = true;
  float loadSeconds = 1.0f;
  float videoSeconds = 5.0f;
  bool fail = false;
};

// The primary network's identifiers.
struct AdmobIds {
  std::string appId;
  std::string rewardedVideoId;
};

// Everything the ad manager takes from data/config.json. The defaults are the values the game ships with.
struct AdsConfig {
  gamePlatform currentPlatform = gamePlatform::Android;
  bool useAdmobTestIdsForNow = false;

  AdmobIds admobIds{"flailrise-primary-app", "flailrise-primary-rewarded"};
  // The fixed sets that useAdmobTestIdsForNow puts in place: the game's own ids on Android, the network's test
  // ids on iPhone.
  AdmobIds androidFixedIds{"flailrise-primary-app-android", "flailrise-primary-rewarded-android"};
  AdmobIds iphoneFixedIds{"primary-test-app-iphone", "primary-test-rewarded-iphone"};
  AdNetworkSettings admob{"Primary network"};

  std::string vantorGameId = "flailrise-vantor-game";
  bool vantorAdTestMode = true;
  AdNetworkSettings vantor{"Vantor network"};

  const AdmobIds& FixedIdsFor(gamePlatform platform) const {
    return platform == gamePlatform::Iphone ? iphoneFixedIds : androidFixedIds;
  }
};

}  // namespace game
