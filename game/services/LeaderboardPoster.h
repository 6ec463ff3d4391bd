#pragma once

#include <cstdint>

namespace game {

// Score posting of the game-services client (PostScoreToLeaderBoard of PlayServices). The real client is set
// later as the engine service of this type; until then posts go to a stand-in that writes one console line.
// Callers guard every post (ReportGuarded, game/services/LevelAnalytics.h).
class LeaderboardPoster {
 public:
  // The two boards; their identifiers are configuration of the real client. Boss levels post to Level.
  enum class Board { Level, Endless };

  virtual ~LeaderboardPoster() = default;
  virtual void PostScoreToLeaderBoard(std::int64_t score, Board board) = 0;

  // The engine service of this type if one is set, else the console stand-in.
  static LeaderboardPoster& Current();
};

}  // namespace game
