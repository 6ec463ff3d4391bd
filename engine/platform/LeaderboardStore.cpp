/*
 * Holds the boards in memory and passes each posted score on to an append-only table. The
 * constructor replays the stored rows through Remember, the same step Post uses, so old and new
 * scores draw their order numbers from one counter. Top, BestOf and EntryCount answer from memory
 * alone, and RanksAbove is the single rule for placing scores. Nothing here locks, so a thread
 * must not post while another reads.
 */
#include "engine/platform/LeaderboardStore.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace eng {
namespace {

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

const AppendOnlyStore::Layout& LeaderboardStore::Layout() {
  using Type = AppendOnlyStore::ColumnType;
  // Row indexes in the constructor and the value order in Post follow these columns, so they must
  // change together.
  static const AppendOnlyStore::Layout layout{
      kFileName,
      "leaderboard",
      "scores",
      {{"board", Type::Text}, {"player", Type::Text}, {"score", Type::Integer}, {"time", Type::Text}},
      true};
  return layout;
}

std::shared_ptr<LeaderboardStore> LeaderboardStore::Open(const std::filesystem::path& dataDir) {
  // The constructor is private, which rules out std::make_shared.
  return std::shared_ptr<LeaderboardStore>(new LeaderboardStore(AppendOnlyStore::Open(dataDir, Layout())));
}

std::shared_ptr<LeaderboardStore> LeaderboardStore::OpenInMemory() {
  return std::shared_ptr<LeaderboardStore>(new LeaderboardStore(AppendOnlyStore::OpenInMemory(Layout())));
}

LeaderboardStore::LeaderboardStore(std::unique_ptr<AppendOnlyStore> rows) : rows_(std::move(rows)) {
  for (const AppendOnlyStore::Row& row : rows_->RowsAtOpen()) {
    // Order numbers start from 0 at each opening, so equal scores keep their places only if the
    // rows come oldest first.
    Remember(std::get<std::string>(row[0]), std::get<std::string>(row[1]), std::get<std::int64_t>(row[2]));
  }
}

void LeaderboardStore::Post(const std::string& board, const std::string& player, std::int64_t score) {
  rows_->Append({board, player, score, UtcNow()});
  Remember(board, player, score);
}

void LeaderboardStore::Remember(const std::string& board, std::string player, std::int64_t score) {
  boards_[board].push_back(Score{std::move(player), score, nextOrder_++});
}

bool LeaderboardStore::RanksAbove(const Score& a, const Score& b) {
  // Order numbers are unique within a store, so two different scores never tie, and Top and BestOf
  // agree on ranks.
  return a.score != b.score ? a.score > b.score : a.order < b.order;
}

std::vector<LeaderboardStore::Entry> LeaderboardStore::Top(const std::string& board, std::size_t count) const {
  const auto found = boards_.find(board);
  if (found == boards_.end()) return {};
  // Sized to what exists, so asking for 10 of 3 scores gives 3 and an unfilled Score is never
  // returned.
  std::vector<Score> best(std::min(count, found->second.size()), Score{});
  std::partial_sort_copy(found->second.begin(), found->second.end(), best.begin(), best.end(), RanksAbove);
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < best.size(); ++i) {
    entries.push_back(Entry{static_cast<int>(i + 1), best[i].player, best[i].score});
  }
  return entries;
}

std::optional<LeaderboardStore::Entry> LeaderboardStore::BestOf(const std::string& board,
                                                                const std::string& player) const {
  const auto found = boards_.find(board);
  if (found == boards_.end()) return std::nullopt;
  const std::vector<Score>& scores = found->second;
  const Score* best = nullptr;
  for (const Score& s : scores) {
    if (s.player == player && (best == nullptr || RanksAbove(s, *best))) best = &s;
  }
  if (best == nullptr) return std::nullopt;
  // The rank is one more than the number of scores above: with 50, 40 and a later 40 by this
  // player, two rank above, so it is 3.
  const auto above = std::count_if(scores.begin(), scores.end(), [&](const Score& s) { return RanksAbove(s, *best); });
  return Entry{static_cast<int>(above) + 1, best->player, best->score};
}

std::size_t LeaderboardStore::EntryCount(const std::string& board) const {
  const auto found = boards_.find(board);
  return found == boards_.end() ? 0 : found->second.size();
}

nlohmann::json LeaderboardStore::Status() const {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [board, scores] : boards_) entries[board] = scores.size();
  return {{"file", rows_->FilePath().string()},
          {"saving", rows_->IsPersistent()},
          {"entries", entries},
          {"unavailable", rows_->Unavailable()}};
}

}  // namespace eng
