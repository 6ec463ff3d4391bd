#pragma once

namespace game {

// The game-services client as the menu's leaderboard button sees it: the live PlayServices. An engine service of
// this type, when set, answers instead; with neither, a stand-in answers that the device has no such client.
class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;
  virtual bool IsSupported() const = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void ShowLeaderboards() = 0;

  // The engine service of this type if one is set, else the live PlayServices, else the stand-in.
  static GameServicesClient& Current();
};

}  // namespace game
