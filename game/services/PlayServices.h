#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "game/services/PlayGamesClient.h"

namespace game {

// The game-services client's part in the game: it signs the player in once at start-up, posts the scores the
// game managers send and opens the leaderboard screen from the menu. Every operation first asks whether the
// client is supported on the device and whether the internet is reachable now (carrier data or a local network)
// and does nothing otherwise; posts and the screen also need a signed-in player, else only `status` says why.
// Sign-in is tried once per run. Survives scene loads; the newest copy is the one reached.
class PlayServices : public eng::Component, public eng::StateReporter {
 public:
  static eng::Instance<PlayServices> instance;

  // Set in the scene; when left empty, our local client with the settings of data/config.json.
  std::shared_ptr<PlayGamesClient> client;
  // The boards' identifiers; when left empty, those of data/config.json.
  std::string levelLeaderboardId;
  std::string endlessLeaderboardId;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  void SignIn();
  void PostScoreToLeaderBoard(std::int64_t score, const std::string& leaderBoardID);
  void ShowLeaderBoards();
  bool IsPlayGamesSupported() const;
  bool IsUserSignedIn() const { return playGamesAvailableForCurrentSession; }

  const std::string& Status() const { return status; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Supported on the device and the internet reachable, asked anew each time.
  bool GuardPasses() const;

  std::string status = "null";
  bool playGamesAvailableForCurrentSession = false;
};

}  // namespace game
