#pragma once

namespace game {

// The game-services client as the menu's leaderboard button sees it. The real client is set later as the
// engine service of this type; until then a stand-in answers that the device has no such client.
class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;
  virtual bool IsSupported() const = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void ShowLeaderboards() = 0;

  // The engine service of this type if one is set, else the stand-in.
  static GameServicesClient& Current();
};

}  // namespace game
