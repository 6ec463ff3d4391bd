#pragma once

#include <memory>

#include "engine/platform/LeaderboardStore.h"
#include "game/services/LeaderboardView.h"
#include "game/services/PlayGamesClient.h"
#include "game/services/PlayServicesConfig.h"

namespace game {

// Our own game-services client. Its boards are the engine's LeaderboardStore (leaderboards.sqlite; a store in
// memory when the engine has none), the local player is the name the profile holds when a score is posted, and
// its leaderboard screen is the LeaderboardPanel of the scene. Whether it is supported and whether signing in
// succeeds come from its settings; the sign-in answer comes at once.
class LocalPlayGamesClient final : public PlayGamesClient {
 public:
  LocalPlayGamesClient(PlayServicesConfig config, std::shared_ptr<eng::LeaderboardStore> store);

  bool IsSupported() const override { return config_.supported; }
  void Initialise(bool debugLogging) override;
  void Authenticate(std::function<void(bool signedIn)> answer) override;
  bool IsAuthenticated() const override { return authenticated_; }
  void ReportScore(std::int64_t score, const std::string& leaderboardId) override;
  void ShowLeaderboardUI() override;
  nlohmann::json Status() const override;

  // Both boards as they stand, for the local player.
  LeaderboardView View() const;

 private:
  LeaderboardBoardView Board(const std::string& title, const std::string& id, const std::string& player) const;

  PlayServicesConfig config_;
  std::shared_ptr<eng::LeaderboardStore> store_;
  bool initialised_ = false;
  bool debugLogging_ = false;
  bool authenticated_ = false;
};

}  // namespace game
