/*
 * Keeps rows in an SQLite table that a worker thread fills in batches. Opening checks the file,
 * moves a bad one aside and tries once more; if that fails too, the result is a store with no
 * database that counts its rows as dropped. Append() queues under mutex_, the worker takes the
 * whole queue and writes it with the lock released, and the outcome goes back into the counters
 * that Flush() waits on. Once the worker runs, the connection and the insert statement are its own
 * until the destructor has joined it.
 */
#include "engine/platform/AppendOnlyStore.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/platform/StoreFiles.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Waiting briefly at start covers another copy of the game touching the same file.
constexpr int kOpenBusyTimeoutMs = 250;

// Decides what Open() does next: Unreadable moves the file aside and tries again, Unusable leaves
// it where it is and runs without a file.
enum class OpenProblem { None, Unreadable, Unusable };

// `db` is set exactly when `problem` is None, and whoever receives it must close it.
struct OpenAttempt {
  sqlite3* db = nullptr;
  OpenProblem problem = OpenProblem::None;
  std::string reason;
};

// Closing a null handle does nothing, so callers need not check whether SQLite gave them one.
OpenAttempt Failed(sqlite3* db, OpenProblem problem, std::string reason) {
  sqlite3_close(db);
  return {nullptr, problem, std::move(reason)};
}

// A lock, a full disk or a failing device says nothing about the file; anything else means it cannot be used as
// this store, and it is moved aside.
OpenProblem ProblemOfCode(int resultCode) {
  // The low byte is the primary code; the bits above it are detail. SQLITE_IOERR_WRITE is 778, and
  // 778 & 0xff is 10, SQLITE_IOERR.
  switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
      return OpenProblem::Unusable;
    default:
      return OpenProblem::Unreadable;
  }
}

OpenAttempt FailedFromCode(sqlite3* db, int resultCode) {
  // The message belongs to the connection, so it is copied before Failed() closes it. A failed
  // open may give no connection, which leaves the code's general text.
  std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
  return Failed(db, ProblemOfCode(resultCode), std::move(reason));
}

int Execute(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // A stored NULL comes back as a null pointer. The length is asked for after the text, as SQLite
  // wants, and keeps any zero bytes inside it.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// The text of the first column of the first row; the statement's result code.
int FirstValue(sqlite3* db, const std::string& sql, std::string& value) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) value = ColumnText(statement, 0);
  sqlite3_finalize(statement);
  // A query without rows is a success that leaves `value` untouched; LayoutProblem() relies on
  // this to see that a table does not exist.
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

const char* TypeName(AppendOnlyStore::ColumnType type) {
  switch (type) {
    case AppendOnlyStore::ColumnType::Integer:
      return "INTEGER";
    case AppendOnlyStore::ColumnType::Real:
      return "REAL";
    case AppendOnlyStore::ColumnType::Text:
      return "TEXT";
  }
  return "";
}

std::string CreateTableSql(const AppendOnlyStore::Layout& layout) {
  // Table and column names go into the SQL unquoted, here and in the other builders, so a layout
  // must use plain identifiers.
  std::string sql = "CREATE TABLE IF NOT EXISTS " + layout.table + "(id INTEGER PRIMARY KEY";
  for (const auto& column : layout.columns) sql += ", " + column.name + " " + TypeName(column.type) + " NOT NULL";
  return sql + ")";
}

// The id is left out so that SQLite assigns it. Columns time and name of table events give "INSERT
// INTO events(time, name) VALUES(?1, ?2)".
std::string InsertSql(const AppendOnlyStore::Layout& layout) {
  std::string names;
  std::string places;
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    names += (i == 0 ? "" : ", ") + layout.columns[i].name;
    places += (i == 0 ? "?" : ", ?") + std::to_string(i + 1);
  }
  return "INSERT INTO " + layout.table + "(" + names + ") VALUES(" + places + ")";
}

// Columns are named in layout order, so result column i is layout column i even though the table
// starts with its id.
std::string SelectSql(const AppendOnlyStore::Layout& layout) {
  std::string names;
  for (std::size_t i = 0; i < layout.columns.size(); ++i) names += (i == 0 ? "" : ", ") + layout.columns[i].name;
  return "SELECT " + names + " FROM " + layout.table + " ORDER BY id";
}

struct ColumnInfo {
  std::string name;
  std::string type;
  bool notNull;
  bool primaryKey;
  // Comparing the two lists uses this, so a missing, extra, renamed or reordered column counts as
  // another layout.
  bool operator==(const ColumnInfo&) const = default;
};

// Empty when the table is ours or does not exist yet; otherwise what is wrong with it.
std::string LayoutProblem(sqlite3* db, const AppendOnlyStore::Layout& layout, int& rc) {
  std::string objectType;
  // Looks at every kind of schema object, since a view or index of this name would also stand in
  // the way of the table. On an SQLite error the result is empty and `rc` holds the code, so
  // callers must test `rc` first.
  rc = FirstValue(db, "SELECT type FROM sqlite_schema WHERE name = '" + layout.table + "'", objectType);
  if (rc != SQLITE_OK || objectType.empty()) return {};
  if (objectType != "table") return layout.table + " is a " + objectType + ", not a table";
  // SQLite reports an INTEGER PRIMARY KEY as not NOT NULL unless it is declared so, hence false
  // for the id.
  std::vector<ColumnInfo> expected = {{"id", "INTEGER", false, true}};
  for (const auto& column : layout.columns) expected.push_back({column.name, TypeName(column.type), true, false});
  std::vector<ColumnInfo> found;
  sqlite3_stmt* statement = nullptr;
  rc = sqlite3_prepare_v2(db, ("PRAGMA table_info(" + layout.table + ")").c_str(), -1, &statement, nullptr);
  if (rc != SQLITE_OK) return {};
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    // table_info gives the name in column 1, the type in 2, the NOT NULL flag in 3 and the
    // position in the primary key in 5, zero for none.
    found.push_back({ColumnText(statement, 1), ColumnText(statement, 2), sqlite3_column_int(statement, 3) != 0,
                     sqlite3_column_int(statement, 5) != 0});
  }
  sqlite3_finalize(statement);
  rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
  if (rc != SQLITE_OK) return {};
  return found == expected ? "" : layout.table + " table has an unexpected layout";
}

// Reads before it writes anything, so a file that ends up moved aside is left exactly as found.
OpenAttempt OpenExistingOrNew(const fs::path& file, const AppendOnlyStore::Layout& layout) {
  // Comes before anything opens the path, because opening a FIFO can block.
  if (const std::string kind = store_files::OddFileKind(file); !kind.empty()) {
    return {nullptr, OpenProblem::Unreadable, "it is " + kind + ", not a file"};
  }
  if (!store_files::LooksLikeSqlite(file)) return {nullptr, OpenProblem::Unreadable, "file is not a database"};
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
  // SQLite quietly opens a file it may not write for reading only.
  if (sqlite3_db_readonly(db, "main") == 1) return Failed(db, OpenProblem::Unreadable, "the file is read-only");
  std::string check;
  rc = FirstValue(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  // A sound file yields the single row "ok"; otherwise the first row describes the first problem
  // found.
  if (check != "ok") return Failed(db, OpenProblem::Unreadable, "integrity check failed: " + check);
  const std::string problem = LayoutProblem(db, layout, rc);
  if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  if (!problem.empty()) return Failed(db, OpenProblem::Unreadable, problem);
  // Without room for the log beside it (a read-only directory) SQLite keeps the old journal mode.
  std::string journalMode;
  rc = FirstValue(db, "PRAGMA journal_mode=WAL", journalMode);
  if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  if (journalMode != "wal") return Failed(db, OpenProblem::Unusable, "no write-ahead log can be kept beside it");
  // The table is created after LayoutProblem() has passed, so IF NOT EXISTS can only skip a table
  // that already matches.
  for (const std::string& sql : {std::string("PRAGMA synchronous=NORMAL"), CreateTableSql(layout)}) {
    rc = Execute(db, sql);
    if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  }
  return {db, OpenProblem::None, {}};
}

OpenAttempt OpenDatabase(const fs::path& file, const AppendOnlyStore::Layout& layout) {
  std::error_code ignored;
  // Asked before the attempt, which may itself create the file. symlink_status does not follow
  // links, so a dangling link counts as something that is there and can be moved aside.
  const bool existed = fs::exists(fs::symlink_status(file, ignored));
  OpenAttempt attempt = OpenExistingOrNew(file, layout);
  // Only a file that is there can be at fault; without one, the directory cannot hold a store.
  if (!existed && attempt.problem == OpenProblem::Unreadable) attempt.problem = OpenProblem::Unusable;
  return attempt;
}

int BindValue(sqlite3_stmt* statement, int index, const AppendOnlyStore::Value& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(statement, index, *number);
  if (const auto* real = std::get_if<double>(&value)) return sqlite3_bind_double(statement, index, *real);
  const std::string& text = std::get<std::string>(value);
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on how long
  // the row lives.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool Fits(const AppendOnlyStore::Value& value, AppendOnlyStore::ColumnType type) {
  switch (type) {
    case AppendOnlyStore::ColumnType::Integer:
      return std::holds_alternative<std::int64_t>(value);
    case AppendOnlyStore::ColumnType::Real:
      return std::holds_alternative<double>(value);
    case AppendOnlyStore::ColumnType::Text:
      return std::holds_alternative<std::string>(value);
  }
  return false;
}

std::optional<AppendOnlyStore::Value> ReadValue(sqlite3_stmt* statement, int column, AppendOnlyStore::ColumnType type) {
  // Column types in SQLite are a preference, so a value of another kind can sit in any of them.
  // The kind is read before the value, because reading may convert it.
  const int stored = sqlite3_column_type(statement, column);
  switch (type) {
    case AppendOnlyStore::ColumnType::Integer:
      if (stored == SQLITE_INTEGER)
        return AppendOnlyStore::Value(std::int64_t{sqlite3_column_int64(statement, column)});
      break;
    case AppendOnlyStore::ColumnType::Real:
      // A whole number is accepted for a Real column, as it converts to double: 3 reads as 3.0.
      if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) {
        return AppendOnlyStore::Value(sqlite3_column_double(statement, column));
      }
      break;
    case AppendOnlyStore::ColumnType::Text:
      if (stored == SQLITE_TEXT) return AppendOnlyStore::Value(ColumnText(statement, column));
      break;
  }
  return std::nullopt;
}

}  // namespace

// Takes over `db`, which the destructor closes. No worker runs until StartWorker().
AppendOnlyStore::AppendOnlyStore(sqlite3* db, std::filesystem::path filePath, Layout layout)
    : db_(db), filePath_(std::move(filePath)), layout_(std::move(layout)) {}

std::unique_ptr<AppendOnlyStore> AppendOnlyStore::Without(Layout layout, std::string reason) {
  // With no database and no worker, Append() counts each row as dropped and Flush() returns at
  // once.
  auto store = std::unique_ptr<AppendOnlyStore>(new AppendOnlyStore(nullptr, {}, std::move(layout)));
  store->unavailable_ = std::move(reason);
  return store;
}

std::unique_ptr<AppendOnlyStore> AppendOnlyStore::Open(const std::filesystem::path& dataDir, const Layout& layout) {
  const fs::path file = dataDir / layout.fileName;
  const auto unavailable = [&](const std::string& reason) {
    Log::Diagnostic("cannot keep " + layout.what + " in " + Printable(file.string()) + " (" + reason + "); this " +
                    "session's " + layout.what + " data is not saved");
    return Without(layout, reason);
  };
  std::error_code error;
  fs::create_directories(dataDir, error);
  if (error) return unavailable(error.message());
  // Has to come before the open, since SQLite picks up the files beside a database by their names.
  store_files::MoveAsideOddSidecars(file, layout.what);
  OpenAttempt attempt = OpenDatabase(file, layout);
  if (attempt.problem == OpenProblem::Unreadable) {
    fs::path movedTo;
    std::string moveFailure;
    if (!store_files::MoveAside(file, movedTo, moveFailure)) {
      return unavailable("it could not be read (" + attempt.reason + ") nor moved aside: " + moveFailure);
    }
    Log::Diagnostic(layout.what + " file " + Printable(file.string()) + " could not be read (" + attempt.reason +
                    "); moved it to " + Printable(movedTo.string()) + " and started a fresh one");
    // The path is free now, so a second failure is reported as Unusable and ends below without a
    // file; there is no further round.
    attempt = OpenDatabase(file, layout);
  }
  if (attempt.db == nullptr) return unavailable(attempt.reason);
  auto store = std::unique_ptr<AppendOnlyStore>(new AppendOnlyStore(attempt.db, file, layout));
  store->StartWorker();
  return store;
}

std::unique_ptr<AppendOnlyStore> AppendOnlyStore::OpenInMemory(const Layout& layout) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      Execute(db, CreateTableSql(layout)) != SQLITE_OK) {
    // Reached with a handle when creating the table failed, and possibly with none when the open
    // did.
    sqlite3_close(db);
    return Without(layout, "no memory for an in-memory store");
  }
  auto store = std::unique_ptr<AppendOnlyStore>(new AppendOnlyStore(db, {}, layout));
  store->StartWorker();
  return store;
}

void AppendOnlyStore::StartWorker() {
  // Old rows are read before the thread starts, while the connection still has one user, and
  // before new rows can mix with them.
  if (layout_.readRowsAtOpen) ReadRowsAtOpen();
  if (sqlite3_prepare_v3(db_, InsertSql(layout_).c_str(), -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) !=
      SQLITE_OK) {
    unavailable_ = sqlite3_errmsg(db_);
    Log::Diagnostic("cannot keep " + layout_.what + " in " + Printable(filePath_.string()) + " (" + unavailable_ +
                    "); this session's " + layout_.what + " data is not saved");
    // Leaves the store in the state Without() gives: no database, no path, no worker and a reason
    // in unavailable_.
    sqlite3_close(db_);
    db_ = nullptr;
    filePath_.clear();
    return;
  }
  sqlite3_busy_timeout(db_, kWorkerBusyTimeoutMs);
  // Comes last because the worker uses db_ and insert_ without a lock.
  worker_ = std::thread([this] { WorkerLoop(); });
}

void AppendOnlyStore::ReadRowsAtOpen() {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, SelectSql(layout_).c_str(), -1, &statement, nullptr) != SQLITE_OK) return;
  std::size_t skipped = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    Row row;
    for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
      std::optional<Value> value = ReadValue(statement, static_cast<int>(i), layout_.columns[i].type);
      // Stopping early leaves the row short, which the size check below takes as the sign to skip
      // it.
      if (!value) break;
      row.push_back(std::move(*value));
    }
    if (row.size() == layout_.columns.size()) {
      rowsAtOpen_.push_back(std::move(row));
    } else {
      ++skipped;
    }
  }
  sqlite3_finalize(statement);
  if (skipped > 0) {
    Log::Diagnostic(std::to_string(skipped) + " " + layout_.what + " row(s) in " + Printable(filePath_.string()) +
                    " hold values of another kind; they are left out");
  }
}

AppendOnlyStore::~AppendOnlyStore() {
  if (worker_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Set under the lock so the worker cannot miss it between testing its condition and going to
      // sleep.
      stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
  // After the join, so that a failure in the final batch is still reported.
  Poll();
  // Statements go before the connection: sqlite3_close refuses to close one that still has any.
  sqlite3_finalize(insert_);
  sqlite3_close(db_);
}

void AppendOnlyStore::Append(Row row) {
  // A refused row never reaches the counters. Each counted row is either handled, waiting or in
  // the batch being written, and Flush() depends on that.
  bool shapeFits = row.size() == layout_.columns.size();
  for (std::size_t i = 0; shapeFits && i < row.size(); ++i) shapeFits = Fits(row[i], layout_.columns[i].type);
  if (!shapeFits) {
    Log::Diagnostic("a " + layout_.what + " row of the wrong shape was refused");
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  ++counts_.appended;
  if (!worker_.joinable()) {
    // Said once, when the store opened.
    ++counts_.dropped;
    ++handledRows_;
    return;
  }
  // The batch being written has already left waiting_, so it does not count towards this limit.
  if (waiting_.size() >= kMostWaitingRows) {
    ++counts_.dropped;
    ++handledRows_;
    if (!failing_) {
      failing_ = true;
      failureToReport_ = "the disk is too slow: " + std::to_string(kMostWaitingRows) + " rows are waiting";
    }
    return;
  }
  waiting_.push_back(std::move(row));
  // A smaller queue is left for the worker's timer, so single rows do not each cost a commit.
  if (waiting_.size() >= kBatchRows) wake_.notify_one();
}

void AppendOnlyStore::CommitSoon() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    commitRequested_ = true;
  }
  wake_.notify_one();
}

void AppendOnlyStore::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!worker_.joinable()) return;
  // Appends come from this same thread, so the target cannot move while it waits. With 300 rows
  // appended and 256 handled, it waits for the other 44, whether they are committed or dropped.
  const std::uint64_t target = counts_.appended;
  commitRequested_ = true;
  wake_.notify_one();
  // Waiting releases the lock, which the worker needs to take the rows. If it is busy writing,
  // commitRequested_ stays set and its next wait ends at once.
  handled_.wait(lock, [&] { return handledRows_ >= target; });
}

void AppendOnlyStore::Poll() {
  std::optional<std::string> failure;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken under the lock but logged after it, so the worker is not held up by output.
    failure = std::exchange(failureToReport_, std::nullopt);
  }
  if (!failure) return;
  const std::string where = filePath_.empty() ? std::string("memory") : Printable(filePath_.string());
  Log::Line(layout_.what + " data could not be saved to " + where + " (" + *failure +
            "); it is dropped until saving works again");
}

AppendOnlyStore::Counts AppendOnlyStore::counts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return counts_;
}

void AppendOnlyStore::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // The result is ignored: running out the interval commits a small queue just as a wake-up
    // would.
    wake_.wait_for(lock, kCommitInterval,
                   [this] { return stopping_ || commitRequested_ || waiting_.size() >= kBatchRows; });
    commitRequested_ = false;
    if (!waiting_.empty()) {
      // Leaves an empty queue behind, so Append() can go on filling it while this batch is on its
      // way to the disk.
      std::vector<Row> batch = std::exchange(waiting_, {});
      lock.unlock();
      const std::string failure = WriteBatch(batch);
      lock.lock();
      RecordOutcome(batch.size(), failure);
    }
    // Rows queued during the last write are still there, so a stopping worker goes round again
    // until none are left.
    if (stopping_ && waiting_.empty()) return;
  }
}

// Under the lock.
void AppendOnlyStore::RecordOutcome(std::size_t rows, const std::string& failure) {
  if (failure.empty()) {
    counts_.committed += rows;
    // Ends the run but keeps an unread failureToReport_, so a failure between two polls is
    // reported even if saving works again by then.
    failing_ = false;
  } else {
    counts_.dropped += rows;
    if (!failing_) {
      failing_ = true;
      failureToReport_ = failure;
    }
  }
  // Dropped rows count as handled too, otherwise Flush() would wait for ever after a failed batch.
  handledRows_ += rows;
  handled_.notify_all();
}

std::string AppendOnlyStore::WriteBatch(const std::vector<Row>& batch) {
  // Takes the write lock at once, so a lock held elsewhere is waited for here, before any row is
  // bound. The batch is committed whole or not at all.
  int rc = Execute(db_, "BEGIN IMMEDIATE");
  for (std::size_t r = 0; rc == SQLITE_OK && r < batch.size(); ++r) {
    for (std::size_t i = 0; rc == SQLITE_OK && i < batch[r].size(); ++i) {
      // SQLite numbers parameters from 1, so value 0 goes to ?1.
      rc = BindValue(insert_, static_cast<int>(i + 1), batch[r][i]);
    }
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(insert_);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // Runs after a failure as well: a statement that has been stepped must be reset before it can
    // be bound again for the next row or batch.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
  }
  if (rc == SQLITE_OK) rc = Execute(db_, "COMMIT");
  if (rc == SQLITE_OK) return {};
  std::string reason = sqlite3_errstr(rc);
  // Autocommit is off only inside a transaction. SQLite may have rolled back by itself, for
  // example on a full disk, and a failed BEGIN opened none; one left open would make the next
  // BEGIN fail.
  if (sqlite3_get_autocommit(db_) == 0) Execute(db_, "ROLLBACK");
  return reason;
}

}  // namespace eng
