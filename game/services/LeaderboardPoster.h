#pragma once

#include <cstdint>

namespace game {

// Score posting of the game-services client: posts go to PostScoreToLeaderBoard of the live PlayServices with
// the board's configured identifier. An engine service of this type, when set, takes them instead; with neither,
// a stand-in writes one console line. Callers guard every post (ReportGuarded, game/services/LevelAnalytics.h).
class LeaderboardPoster {
 public:
  // The two boards; their identifiers are configuration (data/config.json). Boss levels post to Level.
  enum class Board { Level, Endless };

  virtual ~LeaderboardPoster() = default;
  virtual void PostScoreToLeaderBoard(std::int64_t score, Board board) = 0;

  // The engine service of this type if one is set, else the live PlayServices, else the console stand-in.
  static LeaderboardPoster& Current();
};

}  // namespace game
