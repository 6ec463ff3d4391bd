/*
 * Keeps typed key/value preferences in an SQLite table and goes on working when the file cannot be
 * written. An accepted write lands in pending first and is then committed; reads look in pending
 * before the table, so callers see their own changes even while saving fails. When Open gets no
 * writable file, the store runs on a memory database, filled from the file if that can be read,
 * and waitingForDir names the directory to try again. RetryPendingWrites and the destructor can
 * then swap in the real connection and commit. Prepared statements belong to db and must be
 * finalized before it is closed.
 */
#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/platform/StoreFiles.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite converts nothing and integers, reals and text
// keep their own storage class. PrefsLayoutProblem lists the same columns; a change here without
// one there would make the store's own files count as unreadable.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
    "CHECK(kind IN ('int','float','string')), value NOT NULL)";
constexpr const char* kSelectOne = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs ORDER BY key";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Waiting briefly covers a second instance of the game touching the same file.
constexpr int kBusyTimeoutMs = 250;
// Failure kinds are SQLite primary result codes, kept apart for reads and writes, plus our own
// kind for values SQLite cannot hold (NaN would turn into NULL).
constexpr int kReadFailure = 0x10000;
// Negative, so they cannot collide with read failures, which are 0x10000 or more. kRecovered marks
// the message that saving works again, so that it too is logged once.
constexpr int kFailureNotANumber = -1;
constexpr int kRecovered = -2;

// Unreadable makes OpenForWriting move the file aside and start afresh; Unusable leaves the file
// where it is. Calling a passing trouble such as a lock Unreadable would put a good file out of
// use.
enum class OpenProblem { None, Unreadable, Unusable };

// db is set only when problem is None, and whoever receives it must close it, as the struct has no
// destructor.
struct OpenAttempt {
  sqlite3* db = nullptr;
  OpenProblem problem = OpenProblem::None;
  std::string reason;
};

bool IsUnreadableCode(int resultCode) {
  // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = resultCode & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenAttempt Failed(sqlite3* db, OpenProblem problem, std::string reason) {
  sqlite3_close(db);
  return {nullptr, problem, std::move(reason)};
}

OpenAttempt FailedFromCode(sqlite3* db, int resultCode) {
  // The message belongs to the connection, so it is copied before Failed closes it.
  std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
  const OpenProblem problem = IsUnreadableCode(resultCode) ? OpenProblem::Unreadable : OpenProblem::Unusable;
  return Failed(db, problem, std::move(reason));
}

// Runs a statement to completion; the text of its first column (if any row) lands in firstValue.
int RunStatement(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  // Stepping goes on to the end although only the first row is kept, because an error in a later
  // row must still be returned. With no rows firstValue stays as it was.
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (first && firstValue != nullptr) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct ColumnInfo {
  std::string name;
  std::string type;
  bool notNull;
  bool primaryKey;
};

bool operator==(const ColumnInfo& a, const ColumnInfo& b) {
  return a.name == b.name && a.type == b.type && a.notNull == b.notNull && a.primaryKey == b.primaryKey;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  // Taking the length from SQLite keeps text with embedded zero bytes whole; it is asked after the
  // text so that it counts the UTF-8 form.
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

int ReadPrefsColumns(sqlite3* db, std::vector<ColumnInfo>& columns) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    columns.push_back({ColumnText(statement, 1), ColumnText(statement, 2), sqlite3_column_int(statement, 3) != 0,
                       sqlite3_column_int(statement, 5) != 0});
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Empty when the layout is ours or the table does not exist yet; otherwise what is wrong.
std::string PrefsLayoutProblem(sqlite3* db, int& resultCode) {
  std::string objectType;
  resultCode = RunStatement(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", &objectType);
  // Failures come back in resultCode and layout faults in the text, so callers must look at the
  // code too: an empty text alone does not mean the table is good.
  if (resultCode != SQLITE_OK || objectType.empty()) return {};
  if (objectType != "table") return "prefs is a " + objectType + ", not a table";
  std::vector<ColumnInfo> columns;
  resultCode = ReadPrefsColumns(db, columns);
  if (resultCode != SQLITE_OK) return {};
  // key is expected without NOT NULL, since SQLite reports that flag only where it was declared,
  // even for a text primary key.
  const std::vector<ColumnInfo> expected = {
      {"key", "TEXT", false, true}, {"kind", "TEXT", true, false}, {"value", "", true, false}};
  return columns == expected ? "" : "prefs table has an unexpected layout";
}

// Reads before it writes anything, so a file we end up moving aside is left exactly as found.
OpenAttempt CheckReadable(sqlite3* db) {
  std::string checkResult;
  int rc = RunStatement(db, "PRAGMA quick_check", &checkResult);
  if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  // quick_check reports trouble as rows, not as an error code; a sound file gives the single row
  // ok.
  if (checkResult != "ok") return Failed(db, OpenProblem::Unreadable, "integrity check failed: " + checkResult);
  std::string layoutProblem = PrefsLayoutProblem(db, rc);
  if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  if (!layoutProblem.empty()) return Failed(db, OpenProblem::Unreadable, std::move(layoutProblem));
  return {db, OpenProblem::None, {}};
}

OpenAttempt ConfigureForWriting(sqlite3* db) {
  // Without room for the log beside it (a read-only directory) SQLite keeps the old journal mode, and the first
  // write would fail on its journal instead.
  std::string journalMode;
  int rc = RunStatement(db, "PRAGMA journal_mode=WAL", &journalMode);
  if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  if (journalMode != "wal") return Failed(db, OpenProblem::Unusable, "no write-ahead log can be kept beside it");
  for (const char* sql : {"PRAGMA synchronous=NORMAL", kCreateTable}) {
    rc = RunStatement(db, sql);
    if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  }
  return {db, OpenProblem::None, {}};
}

OpenAttempt OpenDatabase(const fs::path& file, int busyTimeoutMs) {
  if (const std::string kind = store_files::OddFileKind(file); !kind.empty()) {
    return {nullptr, OpenProblem::Unreadable, "it is " + kind + ", not a file"};
  }
  if (!store_files::LooksLikeSqlite(file)) return {nullptr, OpenProblem::Unreadable, "file is not a database"};
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  // SQLite quietly opens a file it may not write for reading only.
  if (sqlite3_db_readonly(db, "main") == 1) return Failed(db, OpenProblem::Unusable, "the file is read-only");
  // CheckReadable closes db itself on failure, so a failed attempt is returned as it is; on
  // success the same connection goes on to the first writes.
  OpenAttempt attempt = CheckReadable(db);
  if (attempt.problem != OpenProblem::None) return attempt;
  return ConfigureForWriting(db);
}

const char* KindName(const PreferenceStore::Value& value) {
  static constexpr const char* names[] = {"int", "float", "string"};
  // The words stand in the order of the variant's alternatives and must be those the CHECK in
  // kCreateTable allows.
  return names[value.index()];
}

// Infinities and NaN have a float form, but a finite double beyond FLT_MAX, such as 1e39, does not
// and must not be cast.
bool FitsFloat(double value) { return !std::isfinite(value) || std::fabs(value) <= static_cast<double>(FLT_MAX); }

// Value of one row in the kind it claims; nullopt if the stored value does not fit that kind.
std::optional<PreferenceStore::Value> ValueOfRow(sqlite3_stmt* statement, int kindColumn, int valueColumn) {
  const std::string kind = ColumnText(statement, kindColumn);
  const int type = sqlite3_column_type(statement, valueColumn);
  if (kind == "int" && type == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(statement, valueColumn);
    // SQLite integers have 64 bits; 3000000000 is refused here instead of wrapping to a negative
    // int.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return PreferenceStore::Value(static_cast<int>(number));
  }
  // A whole number stored as an integer, such as 2, is also taken as a float; int rows get no such
  // leniency, so a stored real 2.0 is refused there.
  if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    const double number = sqlite3_column_double(statement, valueColumn);
    if (!FitsFloat(number)) return std::nullopt;
    return PreferenceStore::Value(static_cast<float>(number));
  }
  if (kind == "string" && type == SQLITE_TEXT) return PreferenceStore::Value(ColumnText(statement, valueColumn));
  return std::nullopt;
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so text must stay alive and
  // unchanged until the bindings are cleared.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const PreferenceStore::Value& value) {
  if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int(statement, index, *number);
  if (const float* real = std::get_if<float>(&value)) {
    return sqlite3_bind_double(statement, index, static_cast<double>(*real));
  }
  return BindText(statement, index, std::get<std::string>(value));
}

// Leaves the statement reset so no read transaction stays open between calls.
struct ResetOnExit {
  // Clearing the bindings also drops the pointers BindText left to the caller's strings. It is
  // declared before binding, so that an early return passes through it too.
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// The connection for reading and writing the store in `dataDir`, with an unreadable file moved aside first;
// null (with the reason) when the file cannot be written.
sqlite3* OpenForWriting(const fs::path& dataDir, int busyTimeoutMs, std::string& reason) {
  std::error_code error;
  fs::create_directories(dataDir, error);
  if (error) {
    reason = error.message();
    return nullptr;
  }
  const fs::path file = dataDir / PreferenceStore::kFileName;
  store_files::MoveAsideOddSidecars(file, "preferences");
  OpenAttempt attempt = OpenDatabase(file, busyTimeoutMs);
  // Only an unreadable file is moved; the database is then opened once more, and a second failure
  // is final.
  if (attempt.problem == OpenProblem::Unreadable) {
    fs::path movedTo;
    std::string moveFailure;
    if (!store_files::MoveAside(file, movedTo, moveFailure)) {
      reason = Printable(file.string()) + " is unreadable (" + attempt.reason +
               ") and could not be moved aside: " + moveFailure;
      return nullptr;
    }
    Log::Diagnostic("preferences file " + Printable(file.string()) + " could not be read (" + attempt.reason +
                    "); moved it to " + Printable(movedTo.string()) + " and started a fresh one");
    attempt = OpenDatabase(file, busyTimeoutMs);
  }
  reason = attempt.reason;
  return attempt.db;
}

// A file name as an SQLite URI path: everything but plain characters percent-encoded.
std::string UriPath(const fs::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  std::string uri;
  for (const char c : (error ? file : absolute).string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += c;
    } else {
      // Left as they are, ? or # in a folder name would end the path part of the URI. A space,
      // 0x20, becomes %20: high half 2, low half 0.
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    }
  }
  return uri;
}

// The whole database in memory, or null when `source` cannot be read.
sqlite3* CopyToMemory(sqlite3* source) {
  sqlite3* copy = nullptr;
  if (sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(copy);
    return nullptr;
  }
  sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
  int rc = backup != nullptr ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
  // The backup is finished even after a failed step, to release it. If only the finish fails, rc
  // stays SQLITE_DONE, which is not SQLITE_OK and so still leads to the closing branch.
  if (backup != nullptr) rc = sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE ? SQLITE_OK : rc;
  if (rc == SQLITE_OK) {
    const std::string problem = PrefsLayoutProblem(copy, rc);
    // A database without the prefs table is accepted and gets an empty one in the copy, since the
    // statements prepared later need it.
    if (rc == SQLITE_OK && problem.empty()) rc = RunStatement(copy, kCreateTable);
    if (!problem.empty()) rc = SQLITE_CORRUPT;
  }
  if (rc != SQLITE_OK) {
    sqlite3_close(copy);
    return nullptr;
  }
  return copy;
}

// What the file holds, read without writing anything: through the WAL where SQLite can use it,
// else (no room for its shared memory in a read-only directory) as the file alone says.
sqlite3* ReadOnlyCopy(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error) || !store_files::OddFileKind(file).empty() || !store_files::LooksLikeSqlite(file)) {
    return nullptr;
  }
  for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
    sqlite3* source = nullptr;
    const std::string uri = "file:" + UriPath(file) + mode;
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(source, kBusyTimeoutMs);
      copy = CopyToMemory(source);
    }
    sqlite3_close(source);
    if (copy != nullptr) return copy;
  }
  return nullptr;
}

sqlite3* EmptyMemoryDatabase() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      RunStatement(db, kCreateTable) != SQLITE_OK) {
    // Only reachable when SQLite cannot allocate at all; nothing sensible remains to do.
    sqlite3_close(db);
    std::abort();
  }
  return db;
}

void SayOnce(const std::string& text) {
  Log::Line(text);
  Log::Diagnostic(text);
}

int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceStore::PreferenceStore(sqlite3* connection, std::filesystem::path file, Statements prepared)
    : db(connection), filePath(std::move(file)), statements(std::move(prepared)) {}

PreferenceStore::~PreferenceStore() {
  // Saving needs both the statements and the connection, so it comes first. The statements go
  // next, because sqlite3_close refuses a connection that still has unfinalized ones.
  SaveBeforeClosing();
  statements = {};
  sqlite3_close(db);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& dataDir) {
  std::string reason;
  if (sqlite3* db = OpenForWriting(dataDir, kBusyTimeoutMs, reason)) {
    std::unique_ptr<PreferenceStore> store = FromConnection(db, dataDir / kFileName);
    if (store != nullptr) return store;
    reason = "could not prepare statements";
  }
  return ReadOnlyFallback(dataDir, reason);
}

std::unique_ptr<PreferenceStore> PreferenceStore::ReadOnlyFallback(const std::filesystem::path& dataDir,
                                                                   const std::string& reason) {
  const fs::path file = dataDir / kFileName;
  sqlite3* copy = ReadOnlyCopy(file);
  const bool shown = copy != nullptr;
  std::unique_ptr<PreferenceStore> store = FromConnection(shown ? copy : EmptyMemoryDatabase(), {});
  if (store == nullptr) std::abort();  // statements on a fresh memory database: only when out of memory
  store->waitingForDir = dataDir;
  if (shown) {
    SayOnce("cannot save preferences to " + Printable(file.string()) + " (" + reason +
            "); progress will not be saved this session until it can be; the saved progress is shown");
  } else {
    SayOnce("cannot keep preferences in " + Printable(dataDir.string()) + " (" + reason +
            "); progress will not be saved this session until it can be");
  }
  return store;
}

// No directory is waited for, so writes commit straight into the memory database and last as long
// as the store.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() { return FromConnection(EmptyMemoryDatabase(), {}); }

std::unique_ptr<PreferenceStore> PreferenceStore::FromConnection(sqlite3* db, std::filesystem::path file) {
  // db is owned from this call on: it ends up in the store or is closed here.
  std::optional<Statements> prepared = PrepareStatements(db);
  if (!prepared) {
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(db, std::move(file), std::move(*prepared)));
}

std::optional<PreferenceStore::Statements> PreferenceStore::PrepareStatements(sqlite3* db) {
  const auto prepare = [db](const char* sql, Statement& target) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    // Owned before the result is checked, so when a later prepare fails the earlier statements are
    // finalized with prepared, before the caller closes db.
    target.reset(statement);
    return rc == SQLITE_OK;
  };
  Statements prepared;
  if (!prepare(kSelectOne, prepared.select) || !prepare(kUpsert, prepared.upsert) ||
      !prepare(kSelectAll, prepared.all)) {
    return std::nullopt;
  }
  return prepared;
}

std::optional<PreferenceStore::Value> PreferenceStore::ReadValue(const std::string& key) const {
  // Changes not yet committed win over the table, which may still hold an older value.
  if (const auto waiting = pending.find(key); waiting != pending.end()) return waiting->second;
  sqlite3_stmt* statement = statements.select.get();
  ResetOnExit reset{statement};
  BindText(statement, 1, key);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return ValueOfRow(statement, 0, 1);
  if (rc != SQLITE_DONE) {
    // The same SQLite code gives the same kind, 0x10005 for SQLITE_BUSY (5), so a lasting fault is
    // logged once and not at each read.
    ReportFailure(kReadFailure | (rc & 0xff), std::string("could not read preferences: ") + sqlite3_errmsg(db));
  }
  return std::nullopt;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  // No conversion between kinds: a key saved with SetFloat gives defaultValue here, as does a row
  // that does not fit its kind.
  const std::optional<Value> value = ReadValue(key);
  return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  const std::optional<Value> value = ReadValue(key);
  return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  std::optional<Value> value = ReadValue(key);
  return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(std::move(*value)) : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const { return ReadValue(key).has_value(); }

bool PreferenceStore::SetInt(const std::string& key, int value) { return Write(key, Value(value)); }

bool PreferenceStore::SetFloat(const std::string& key, float value) {
  // Refused before it reaches pending: as NULL it would break the NOT NULL rule, and in a batch it
  // would roll back the other changes at each try. An earlier value of the key stays.
  if (std::isnan(value)) {
    ReportFailure(kFailureNotANumber, "not saving preference " + Printable(key) + ": NaN cannot be stored");
    return false;
  }
  return Write(key, Value(value));
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value) { return Write(key, Value(value)); }

bool PreferenceStore::Write(const std::string& key, Value value) {
  // Once writes are failing, a new one does not wait for the lock again: it joins the others.
  const int busyTimeoutMs = pending.empty() ? kBusyTimeoutMs : 0;
  // The timeout is chosen before this line, after which pending is never empty. A key written
  // twice while waiting keeps only its newest value.
  pending.insert_or_assign(key, std::move(value));
  // Here db is a memory database; committing to it would empty pending, and the change would never
  // reach the file. False means kept for later, not lost.
  if (!waitingForDir.empty()) return false;
  return CommitPending(busyTimeoutMs);
}

int PreferenceStore::UpsertRow(const std::string& key, const Value& value) {
  sqlite3_stmt* statement = statements.upsert.get();
  ResetOnExit reset{statement};
  BindText(statement, 1, key);
  sqlite3_bind_text(statement, 2, KindName(value), -1, SQLITE_STATIC);
  BindValue(statement, 3, value);
  return sqlite3_step(statement);
}

// One write commits on its own; several commit together or not at all.
int PreferenceStore::CommitPendingRows() {
  if (pending.size() == 1) {
    const int rc = UpsertRow(pending.begin()->first, pending.begin()->second);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  // IMMEDIATE takes the write lock at the start, so a second instance holding it is met before a
  // row is written.
  int rc = Execute(db, "BEGIN IMMEDIATE");
  for (auto entry = pending.begin(); rc == SQLITE_OK && entry != pending.end(); ++entry) {
    rc = UpsertRow(entry->first, entry->second);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK) rc = Execute(db, "COMMIT");
  // Some errors make SQLite roll back by itself; autocommit is 0 only while the transaction is
  // still open. rc keeps the first failure, as the rollback's own result is dropped.
  if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) Execute(db, "ROLLBACK");
  return rc;
}

bool PreferenceStore::CommitPending(int busyTimeoutMs) {
  if (pending.empty()) return true;
  sqlite3_busy_timeout(db, busyTimeoutMs);
  const int rc = CommitPendingRows();
  // Put back at once so that later reads wait the usual time for a lock even after a try with 0.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (rc != SQLITE_OK) {
    if (!writeFailureReported) {
      writeFailureReported = true;
      Log::Diagnostic(std::string("could not save preferences: ") + sqlite3_errstr(rc) +
                      "; keeping the changes and trying again");
    }
    return false;
  }
  // Cleared only after the commit; a failure above returns with all changes still queued for the
  // next try.
  pending.clear();
  if (writeFailureReported && reportedFailures.insert(kRecovered).second) {
    Log::Diagnostic("preferences are saved again");
  }
  return true;
}

bool PreferenceStore::ReopenForWriting() {
  std::string reason;
  // A timeout of 0 keeps a retry from waiting while another process holds the lock.
  sqlite3* file = OpenForWriting(waitingForDir, 0, reason);
  if (file == nullptr) return false;
  std::optional<Statements> prepared = PrepareStatements(file);
  if (!prepared) {
    sqlite3_close(file);
    return false;
  }
  // Assigning the new statements finalizes the old ones, which must happen before their connection
  // is closed. The memory data can be dropped, because changes made while waiting are in pending
  // and not in it.
  statements = std::move(*prepared);
  sqlite3_close(db);
  db = file;
  filePath = waitingForDir / kFileName;
  waitingForDir.clear();
  SayOnce("preferences can be saved to " + Printable(filePath.string()) + " again");
  return true;
}

void PreferenceStore::RetryPendingWrites() {
  if (!waitingForDir.empty() && !ReopenForWriting()) return;
  CommitPending(0);
}

// The last chance for what is pending; what still cannot be written is named, so its loss is never silent.
void PreferenceStore::SaveBeforeClosing() {
  if (pending.empty()) return;
  // Its result is read from waitingForDir, which is empty after success. Unlike a retry, the
  // commit then waits the full timeout.
  if (!waitingForDir.empty()) ReopenForWriting();
  if (waitingForDir.empty() && CommitPending(kBusyTimeoutMs)) return;
  constexpr std::size_t kNamed = 8;
  std::string keys;
  std::size_t named = 0;
  for (auto entry = pending.begin(); entry != pending.end() && named < kNamed; ++entry, ++named) {
    keys += (keys.empty() ? "" : ", ") + Printable(entry->first);
  }
  if (pending.size() > named) keys += " and " + std::to_string(pending.size() - named) + " more";
  Log::Diagnostic(std::to_string(pending.size()) + " preference change(s) could not be saved: " + keys);
}

std::size_t PreferenceStore::PendingWriteCount() const { return pending.size(); }

std::vector<PreferenceStore::Entry> PreferenceStore::AllEntries() const {
  std::map<std::string, Entry> byKey;
  sqlite3_stmt* statement = statements.all.get();
  ResetOnExit reset{statement};
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::optional<Value> value = ValueOfRow(statement, 1, 2);
    std::string key = ColumnText(statement, 0);
    // Braces evaluate from left to right, so the kind is read before the value is moved.
    if (value) byKey.insert_or_assign(key, Entry{key, KindName(*value), std::move(*value)});
  }
  if (rc != SQLITE_DONE) {
    ReportFailure(kReadFailure | (rc & 0xff), std::string("could not read preferences: ") + sqlite3_errmsg(db));
  }
  // Overlaid after the table, so uncommitted values replace stored ones; the map keeps the result
  // sorted by key.
  for (const auto& [key, value] : pending) byKey.insert_or_assign(key, Entry{key, KindName(value), value});
  std::vector<Entry> entries;
  entries.reserve(byKey.size());
  for (auto& [key, entry] : byKey) entries.push_back(std::move(entry));
  return entries;
}

const std::filesystem::path& PreferenceStore::FilePath() const { return filePath; }

bool PreferenceStore::IsPersistent() const { return !filePath.empty(); }

void PreferenceStore::ReportFailure(int failureKind, const std::string& text) const {
  if (reportedFailures.insert(failureKind).second) Log::Diagnostic(text);
}

}  // namespace eng
