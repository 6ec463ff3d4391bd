#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The game-services client as PlayServices drives it: sign-in, score posting to a board by its identifier, and
// the leaderboard screen. Ours is LocalPlayGamesClient; an online client could take its place.
class PlayGamesClient {
 public:
  virtual ~PlayGamesClient() = default;
  // Whether the client can run on this device at all.
  virtual bool IsSupported() const = 0;
  virtual void Initialise(bool debugLogging) = 0;
  // Asks to sign the local player in; the answer comes on the game's thread, at once or later.
  virtual void Authenticate(std::function<void(bool signedIn)> answer) = 0;
  virtual bool IsAuthenticated() const = 0;
  // Fire and forget: the answer, if any, is not waited for.
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId) = 0;
  virtual void ShowLeaderboardUI() = 0;
  // For the state dump.
  virtual nlohmann::json Status() const = 0;
};

}  // namespace game
