/*
 * Provides sign-in, score posting and leaderboards from a local score store. Initialise has to
 * come before Authenticate, whose result is set by the configuration, and a score is stored only
 * after a successful sign-in. Showing the boards needs no sign-in: both are read from the store
 * and handed to the scene's panel.
 */
#include "game/services/LocalPlayGamesClient.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/menu/LeaderboardPanel.h"

namespace game {
namespace {

// An empty stored name falls back to the key's default. Posting and viewing both use this, so a
// player's best is looked up under the name it was posted with.
std::string LocalPlayer() {
  std::string name = Prefs::Get(PrefKeys::kPlayerName);
  return name.empty() ? std::string(PrefKeys::kPlayerName.readDefault()) : name;
}

}  // namespace

// A null store is replaced by one in memory, so the other methods use store_ without a null test.
LocalPlayGamesClient::LocalPlayGamesClient(PlayServicesConfig config, std::shared_ptr<eng::LeaderboardStore> store)
    : config_(std::move(config)), store_(store ? std::move(store) : eng::LeaderboardStore::OpenInMemory()) {}

void LocalPlayGamesClient::Initialise(bool debugLogging) {
  initialised_ = true;
  debugLogging_ = debugLogging;
}

void LocalPlayGamesClient::Authenticate(std::function<void(bool signedIn)> answer) {
  // False before Initialise, whatever the configuration says; a later call evaluates it again, so
  // an early failure is not final.
  authenticated_ = initialised_ && config_.signInSucceeds;
  if (debugLogging_)
    eng::Log::Line(std::string("Game services : sign-in ") + (authenticated_ ? "succeeded" : "failed"));
  // Runs before Authenticate returns, so the callback already sees the new sign-in state; an empty
  // function is accepted.
  if (answer) answer(authenticated_);
}

void LocalPlayGamesClient::ReportScore(std::int64_t score, const std::string& leaderboardId) {
  if (!authenticated_) return;
  const std::string player = LocalPlayer();
  store_->Post(leaderboardId, player, score);
  if (debugLogging_) {
    eng::Log::Line("Game services : " + std::to_string(score) + " posted to " + leaderboardId + " for " + player);
  }
}

void LocalPlayGamesClient::ShowLeaderboardUI() {
  if (LeaderboardPanel* panel = LeaderboardPanel::instance.get()) {
    panel->Show(View());
  } else {
    eng::Log::Line("Game services : this scene has no leaderboard panel");
  }
}

LeaderboardBoardView LocalPlayGamesClient::Board(const std::string& title, const std::string& id,
                                                 const std::string& player) const {
  // The values are positional and must follow the field order of LeaderboardBoardView. The best
  // entry is asked for separately because a player ranked 25th is not among the top 10.
  return {title, store_->Top(id, LeaderboardView::kTopCount), store_->BestOf(id, player), store_->EntryCount(id)};
}

LeaderboardView LocalPlayGamesClient::View() const {
  const std::string player = LocalPlayer();
  return {player, Board("LEVELS", config_.levelBoardId, player), Board("ENDLESS", config_.endlessBoardId, player)};
}

nlohmann::json LocalPlayGamesClient::Status() const {
  return {{"initialised", initialised_}, {"authenticated", authenticated_}, {"store", store_->Status()}};
}

}  // namespace game
