#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/LeaderboardStore.h"

namespace game {

// One board as the leaderboard screen shows it.
struct LeaderboardBoardView {
  std::string title;
  std::vector<eng::LeaderboardStore::Entry> top;
  // The player's best entry, with its rank among all the board's entries.
  std::optional<eng::LeaderboardStore::Entry> best;
  std::size_t entries = 0;
};

// What the leaderboard screen shows: both boards, for the player whose name the profile holds.
struct LeaderboardView {
  static constexpr std::size_t kTopCount = 10;
  std::string player;
  LeaderboardBoardView level;
  LeaderboardBoardView endless;
};

}  // namespace game
