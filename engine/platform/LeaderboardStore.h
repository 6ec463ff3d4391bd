#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AppendOnlyStore.h"

namespace eng {

// Local leaderboards: every score posted is a row of leaderboards.sqlite in the data directory,
//   scores(id INTEGER PRIMARY KEY, board TEXT, player TEXT, score INTEGER, time TEXT)
// with the board's identifier, the player's name when the score was posted and the wall-clock time (UTC, ISO
// 8601). The boards are read into memory when the file opens and kept up to date by Post, so showing them never
// waits for the disk; writing and the file's failures are AppendOnlyStore's.
//
// A board is ordered by score, highest first; of equal scores the one posted first ranks higher.
class LeaderboardStore {
 public:
  static constexpr const char* kFileName = "leaderboards.sqlite";

  struct Entry {
    int rank = 0;  // 1 for the best score of the board
    std::string player;
    std::int64_t score = 0;
  };

  static std::shared_ptr<LeaderboardStore> Open(const std::filesystem::path& dataDir);
  static std::shared_ptr<LeaderboardStore> OpenInMemory();
  static const AppendOnlyStore::Layout& Layout();

  void Post(const std::string& board, const std::string& player, std::int64_t score);
  // The first `count` entries of the board, best first.
  std::vector<Entry> Top(const std::string& board, std::size_t count) const;
  // The player's best entry of the board with its rank among all entries; empty when the player has none.
  std::optional<Entry> BestOf(const std::string& board, const std::string& player) const;
  std::size_t EntryCount(const std::string& board) const;

  // For the state dump: the entries of each board and where they are kept.
  nlohmann::json Status() const;
  AppendOnlyStore& rows() { return *rows_; }

 private:
  struct Score {
    std::string player;
    std::int64_t score;
    std::uint64_t order;  // of posting, across runs
  };

  explicit LeaderboardStore(std::unique_ptr<AppendOnlyStore> rows);
  void Remember(const std::string& board, std::string player, std::int64_t score);
  static bool RanksAbove(const Score& a, const Score& b);

  std::unique_ptr<AppendOnlyStore> rows_;
  std::map<std::string, std::vector<Score>> boards_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace eng
