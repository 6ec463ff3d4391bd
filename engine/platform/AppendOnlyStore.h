#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// One SQLite file in the data directory whose rows are only ever added (analytics events, leaderboard scores).
//
// Rows are queued by the caller and written by a worker thread in batches, so no frame waits for the disk: a batch
// is committed once a second, as soon as kBatchRows are waiting, when CommitSoon() asks (the game asks at every
// scene change), and when the store closes, which waits for it (exit). Commits use WAL with synchronous=NORMAL: a
// crash of the game loses no committed row.
//
// A file that is not a readable store of this layout (not SQLite, damaged, another table layout, a FIFO or a
// directory in its place, a file that cannot be opened for writing) is never deleted: it is moved aside as
// <file>.corrupt-<UTC time> with one line on standard error, and a fresh store is started. When no file can be
// kept at all (a read-only directory, no room, a lock held by another program) the store says so once on standard
// error and drops what it is given. A batch that cannot be committed (a full disk, a lock) is dropped; the next
// Poll() says so in one console line, and says it again only after a batch has been saved meanwhile.
//
// Append, CommitSoon, Flush and Poll are for one thread (the game's); the worker is the store's own.
class AppendOnlyStore {
 public:
  using Value = std::variant<std::int64_t, double, std::string>;
  using Row = std::vector<Value>;

  enum class ColumnType { Integer, Real, Text };
  struct Column {
    std::string name;
    ColumnType type;
  };
  struct Layout {
    std::string fileName;  // "analytics.sqlite"
    std::string what;      // names the store in messages: "analytics", "leaderboard"
    std::string table;
    // After the row id (id INTEGER PRIMARY KEY); every column is NOT NULL.
    std::vector<Column> columns;
    // Keep the rows found in the file for RowsAtOpen() (a leaderboard shows them; analytics never reads back).
    bool readRowsAtOpen = false;
  };

  static constexpr std::size_t kBatchRows = 256;
  static constexpr std::chrono::milliseconds kCommitInterval{1000};
  // Beyond this many rows waiting for the disk, new ones are dropped.
  static constexpr std::size_t kMostWaitingRows = 8192;
  // How long the worker waits for a lock another program holds before it drops the batch.
  static constexpr int kWorkerBusyTimeoutMs = 500;

  // Never null: a store that cannot keep a file drops its rows.
  static std::unique_ptr<AppendOnlyStore> Open(const std::filesystem::path& dataDir, const Layout& layout);
  static std::unique_ptr<AppendOnlyStore> OpenInMemory(const Layout& layout);

  // Commits what is waiting, then closes.
  ~AppendOnlyStore();
  AppendOnlyStore(const AppendOnlyStore&) = delete;
  AppendOnlyStore& operator=(const AppendOnlyStore&) = delete;

  // The rows the file held when it was opened, oldest first (with readRowsAtOpen); rows whose values do not fit
  // their columns are left out, said once on standard error.
  const std::vector<Row>& RowsAtOpen() const { return rowsAtOpen_; }

  // Queues a row with one value per column, in the layout's order; a row of another shape is refused with a
  // diagnostic.
  void Append(Row row);
  // Wakes the worker to commit what is waiting now, without waiting for it.
  void CommitSoon();
  // Waits until every row appended so far is committed or dropped.
  void Flush();
  // Says what the worker could not save since the last call (one console line per run of failures).
  void Poll();

  struct Counts {
    std::uint64_t appended = 0;
    std::uint64_t committed = 0;
    std::uint64_t dropped = 0;
  };
  Counts counts() const;
  // The file being written; empty when in memory or when no file could be kept.
  const std::filesystem::path& FilePath() const { return filePath_; }
  bool IsPersistent() const { return db_ != nullptr && !filePath_.empty(); }
  // Why nothing is saved, when no file could be kept; empty otherwise.
  const std::string& Unavailable() const { return unavailable_; }

 private:
  AppendOnlyStore(sqlite3* db, std::filesystem::path filePath, Layout layout);
  static std::unique_ptr<AppendOnlyStore> Without(Layout layout, std::string reason);

  void ReadRowsAtOpen();
  void StartWorker();
  void WorkerLoop();
  // Empty on success, else SQLite's reason.
  std::string WriteBatch(const std::vector<Row>& batch);
  void RecordOutcome(std::size_t rows, const std::string& failure);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  std::filesystem::path filePath_;
  Layout layout_;
  std::string unavailable_;
  std::vector<Row> rowsAtOpen_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable handled_;
  std::vector<Row> waiting_;
  bool commitRequested_ = false;
  bool stopping_ = false;
  Counts counts_;
  std::uint64_t handledRows_ = 0;
  // A run of failures: the first is reported by Poll, the run ends with the next batch saved.
  bool failing_ = false;
  std::optional<std::string> failureToReport_;
  std::thread worker_;
};

}  // namespace eng
