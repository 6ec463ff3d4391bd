#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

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
constexpr int kFailureNotANumber = -1;

enum class OpenProblem { None, Unreadable, Unusable };

struct OpenAttempt {
  sqlite3* db = nullptr;
  OpenProblem problem = OpenProblem::None;
  std::string reason;
};

bool IsUnreadableCode(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenAttempt Failed(sqlite3* db, OpenProblem problem, std::string reason) {
  sqlite3_close(db);
  return {nullptr, problem, std::move(reason)};
}

OpenAttempt FailedFromCode(sqlite3* db, int resultCode) {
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
  if (resultCode != SQLITE_OK || objectType.empty()) return {};
  if (objectType != "table") return "prefs is a " + objectType + ", not a table";
  std::vector<ColumnInfo> columns;
  resultCode = ReadPrefsColumns(db, columns);
  if (resultCode != SQLITE_OK) return {};
  const std::vector<ColumnInfo> expected = {
      {"key", "TEXT", false, true}, {"kind", "TEXT", true, false}, {"value", "", true, false}};
  return columns == expected ? "" : "prefs table has an unexpected layout";
}

// Reads before it writes anything, so a file we end up moving aside is left exactly as found.
OpenAttempt CheckReadable(sqlite3* db) {
  std::string checkResult;
  int rc = RunStatement(db, "PRAGMA quick_check", &checkResult);
  if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  if (checkResult != "ok") return Failed(db, OpenProblem::Unreadable, "integrity check failed: " + checkResult);
  std::string layoutProblem = PrefsLayoutProblem(db, rc);
  if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  if (!layoutProblem.empty()) return Failed(db, OpenProblem::Unreadable, std::move(layoutProblem));
  return {db, OpenProblem::None, {}};
}

OpenAttempt ConfigureForWriting(sqlite3* db) {
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable}) {
    const int rc = RunStatement(db, sql);
    if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  }
  return {db, OpenProblem::None, {}};
}

// Checked before SQLite sees the file: on open SQLite may reset a -wal it cannot use, and a
// file we are about to move aside must keep its sidecars as they were. An empty file is a
// fresh WAL database whose pages still live in the -wal.
bool LooksLikeSqlite(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;  // missing or unreadable: SQLite creates it or reports why not
  char header[16] = {};
  in.read(header, sizeof header);
  const std::streamsize got = in.gcount();
  return got == 0 || (got == sizeof header && std::memcmp(header, "SQLite format 3", sizeof header) == 0);
}

OpenAttempt OpenDatabase(const fs::path& file) {
  if (!LooksLikeSqlite(file)) return {nullptr, OpenProblem::Unreadable, "file is not a database"};
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return FailedFromCode(db, rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  OpenAttempt attempt = CheckReadable(db);
  if (attempt.problem != OpenProblem::None) return attempt;
  return ConfigureForWriting(db);
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

const std::vector<std::string>& Sidecars() {
  static const std::vector<std::string> suffixes = {"-wal", "-shm", "-journal"};
  return suffixes;
}

bool AnyExists(const fs::path& base) {
  std::error_code error;
  if (fs::exists(base, error)) return true;
  for (const std::string& suffix : Sidecars()) {
    if (fs::exists(fs::path(base.string() + suffix), error)) return true;
  }
  return false;
}

fs::path FreeQuarantineName(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  fs::path candidate = base;
  for (int suffix = 2; AnyExists(candidate); ++suffix) candidate = base + "-" + std::to_string(suffix);
  return candidate;
}

// Never replaces an existing file, even if one appeared since the name was chosen.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  std::error_code error;
  if (fs::exists(to, error)) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves the store and its sidecars aside together so the set can still be opened for inspection.
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& failure) {
  movedTo = FreeQuarantineName(file);
  if (!RenameNoReplace(file, movedTo)) {
    failure = std::strerror(errno);
    return false;
  }
  for (const std::string& suffix : Sidecars()) {
    const fs::path sidecar = file.string() + suffix;
    std::error_code error;
    if (fs::exists(sidecar, error)) RenameNoReplace(sidecar, movedTo.string() + suffix);
  }
  return true;
}

const char* KindName(const PreferenceStore::Value& value) {
  static constexpr const char* names[] = {"int", "float", "string"};
  return names[value.index()];
}

bool FitsFloat(double value) { return !std::isfinite(value) || std::fabs(value) <= static_cast<double>(FLT_MAX); }

// Value of one row in the kind it claims; nullopt if the stored value does not fit that kind.
std::optional<PreferenceStore::Value> ValueOfRow(sqlite3_stmt* statement, int kindColumn, int valueColumn) {
  const std::string kind = ColumnText(statement, kindColumn);
  const int type = sqlite3_column_type(statement, valueColumn);
  if (kind == "int" && type == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(statement, valueColumn);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return PreferenceStore::Value(static_cast<int>(number));
  }
  if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    const double number = sqlite3_column_double(statement, valueColumn);
    if (!FitsFloat(number)) return std::nullopt;
    return PreferenceStore::Value(static_cast<float>(number));
  }
  if (kind == "string" && type == SQLITE_TEXT) return PreferenceStore::Value(ColumnText(statement, valueColumn));
  return std::nullopt;
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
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
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

std::unique_ptr<PreferenceStore> FallBackToMemory(const fs::path& dataDir, const std::string& reason) {
  Log::Diagnostic("cannot keep preferences in " + dataDir.string() + " (" + reason +
                  "); using memory only, settings will not be saved this session");
  return PreferenceStore::OpenInMemory();
}

}  // namespace

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceStore::PreferenceStore(sqlite3* connection, std::filesystem::path file)
    : db(connection), filePath(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
  selectStatement.reset();
  upsertStatement.reset();
  allStatement.reset();
  sqlite3_close(db);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& dataDir) {
  std::error_code error;
  fs::create_directories(dataDir, error);
  if (error) return FallBackToMemory(dataDir, error.message());
  const fs::path file = dataDir / kFileName;
  OpenAttempt attempt = OpenDatabase(file);
  if (attempt.problem == OpenProblem::Unreadable) {
    fs::path movedTo;
    std::string moveFailure;
    if (!MoveAside(file, movedTo, moveFailure)) {
      return FallBackToMemory(dataDir, file.string() + " is unreadable (" + attempt.reason +
                                           ") and could not be moved aside: " + moveFailure);
    }
    Log::Diagnostic("preferences file " + file.string() + " could not be read (" + attempt.reason +
                    "); moved it to " + movedTo.string() + " and started a fresh one");
    attempt = OpenDatabase(file);
  }
  if (attempt.problem != OpenProblem::None) return FallBackToMemory(dataDir, attempt.reason);
  std::unique_ptr<PreferenceStore> store = FromConnection(attempt.db, file);
  return store != nullptr ? std::move(store) : FallBackToMemory(dataDir, "could not prepare statements");
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      RunStatement(db, kCreateTable) != SQLITE_OK) {
    // Only reachable when SQLite cannot allocate at all; nothing sensible remains to do.
    sqlite3_close(db);
    std::abort();
  }
  return FromConnection(db, {});
}

std::unique_ptr<PreferenceStore> PreferenceStore::FromConnection(sqlite3* db, std::filesystem::path file) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, std::move(file)));
  if (!store->PrepareStatements()) return nullptr;
  return store;
}

bool PreferenceStore::PrepareStatements() {
  const auto prepare = [this](const char* sql, Statement& target) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    target.reset(statement);
    return rc == SQLITE_OK;
  };
  return prepare(kSelectOne, selectStatement) && prepare(kUpsert, upsertStatement) &&
         prepare(kSelectAll, allStatement);
}

std::optional<PreferenceStore::Value> PreferenceStore::ReadValue(const std::string& key) const {
  sqlite3_stmt* statement = selectStatement.get();
  ResetOnExit reset{statement};
  BindText(statement, 1, key);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return ValueOfRow(statement, 0, 1);
  if (rc != SQLITE_DONE) ReportFailure(kReadFailure | (rc & 0xff), std::string("could not read preferences: ") + sqlite3_errmsg(db));
  return std::nullopt;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  const std::optional<Value> value = ReadValue(key);
  return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  const std::optional<Value> value = ReadValue(key);
  return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  std::optional<Value> value = ReadValue(key);
  return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(std::move(*value))
                                                                : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const { return ReadValue(key).has_value(); }

bool PreferenceStore::SetInt(const std::string& key, int value) { return Upsert(key, Value(value)); }

bool PreferenceStore::SetFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    ReportFailure(kFailureNotANumber, "not saving preference " + key + ": NaN cannot be stored");
    return false;
  }
  return Upsert(key, Value(value));
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value) {
  return Upsert(key, Value(value));
}

bool PreferenceStore::Upsert(const std::string& key, const Value& value) {
  sqlite3_stmt* statement = upsertStatement.get();
  ResetOnExit reset{statement};
  BindText(statement, 1, key);
  sqlite3_bind_text(statement, 2, KindName(value), -1, SQLITE_STATIC);
  BindValue(statement, 3, value);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return true;
  ReportFailure(rc & 0xff, std::string("could not save preferences: ") + sqlite3_errmsg(db));
  return false;
}

std::vector<PreferenceStore::Entry> PreferenceStore::AllEntries() const {
  std::vector<Entry> entries;
  sqlite3_stmt* statement = allStatement.get();
  ResetOnExit reset{statement};
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::optional<Value> value = ValueOfRow(statement, 1, 2);
    if (value) entries.push_back({ColumnText(statement, 0), KindName(*value), std::move(*value)});
  }
  if (rc != SQLITE_DONE) ReportFailure(kReadFailure | (rc & 0xff), std::string("could not read preferences: ") + sqlite3_errmsg(db));
  return entries;
}

const std::filesystem::path& PreferenceStore::FilePath() const { return filePath; }

bool PreferenceStore::IsPersistent() const { return !filePath.empty(); }

void PreferenceStore::ReportFailure(int failureKind, const std::string& text) const {
  if (reportedFailures.insert(failureKind).second) Log::Diagnostic(text);
}

}  // namespace eng
