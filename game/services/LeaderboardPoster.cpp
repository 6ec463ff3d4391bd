#include "game/services/LeaderboardPoster.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {
namespace {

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
  static ConsoleLeaderboardPoster console;
  return console;
}

}  // namespace game
