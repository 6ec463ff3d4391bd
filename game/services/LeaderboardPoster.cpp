/*
 * Delivers a score to one of two boards through the receiver Current picks on each call: a
 * registered engine service, the live PlayServices, or a console line. Callers name a board by
 * enumerator, and only the PlayServices poster here turns it into an identifier.
 */
#include "game/services/LeaderboardPoster.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/PlayServices.h"

namespace game {
namespace {

// Posts through the live PlayServices, to the board's configured identifier.
class PlayServicesPoster final : public LeaderboardPoster {
 public:
  void PostScoreToLeaderBoard(std::int64_t score, Board board) override {
    PlayServices* services = PlayServices::instance.get();
    // Current saw a live instance, but a caller may keep the reference after PlayServices is gone;
    // the post is then dropped.
    if (!services) return;
    // The identifier is read at each post, so a changed one counts from the next score.
    services->PostScoreToLeaderBoard(
        score, board == Board::Endless ? services->endlessLeaderboardId : services->levelLeaderboardId);
  }
};

class ConsoleLeaderboardPoster final : public LeaderboardPoster {
 public:
  void PostScoreToLeaderBoard(std::int64_t score, Board board) override {
    const char* boardName = board == Board::Endless ? "endless" : "level";
    eng::Log::Line("Leaderboard post : " + std::to_string(score) + " to the " + boardName + " board");
  }
};

}  // namespace

LeaderboardPoster& LeaderboardPoster::Current() {
  if (LeaderboardPoster* service = eng::Engine::Current().GetService<LeaderboardPoster>()) return *service;
  if (PlayServices::instance) {
    static PlayServicesPoster poster;
    return poster;
  }
  static ConsoleLeaderboardPoster console;
  return console;
}

}  // namespace game
