#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Persistent key -> value settings, one SQLite file (prefs.sqlite) in the data directory.
//
// Every Set* is committed at once in WAL mode (synchronous=NORMAL: a crash of the process
// loses nothing, a power loss may lose the last commits), so a write that returned true
// survives the process being killed at any moment afterwards.
//
// Kinds: each key has one kind (int, float or string). Reading a key as another kind
// returns the caller's default. Writing a key with another kind replaces both kind and
// value: the latest write is what the game means.
//
// A store file that cannot be read is never deleted: it is renamed to
// prefs.sqlite.corrupt-<UTC time> (plus -wal/-shm sidecars) and a fresh store is made. So is
// anything in its place that is not a regular file (a FIFO, a directory), without opening it.
//
// Nothing written is dropped. A write that cannot be committed (another process holds the
// lock, the disk or the file-size limit is full) stays pending: reads see it, and later
// writes and RetryPendingWrites() commit it, the newest value of each key winning. The first
// failure of a run and the recovery are reported. If the file cannot be written at all when
// the store opens (read-only, locked, no room), the saved values are read from it and shown,
// every write stays pending, and RetryPendingWrites() keeps trying to open it for writing;
// the console and standard error say once that progress will not be saved until then.
//
// Not thread-safe: use from one thread.
class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;

  struct Entry {
    std::string key;
    std::string kind;  // "int", "float" or "string"
    Value value;
  };

  static constexpr const char* kFileName = "prefs.sqlite";

  // Never returns null: falls back to a read-only copy of the file, or an empty store in
  // memory, when the file cannot be written.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dataDir);
  static std::unique_ptr<PreferenceStore> OpenInMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  // Each returns true once the write is committed, false when it stays pending (or, for
  // NaN, is refused); failures are reported, never thrown.
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);

  // Every entry of a valid kind, pending writes included, ordered by key.
  std::vector<Entry> AllEntries() const;

  // Tries again without waiting for a lock: to open the file for writing when it could only
  // be read, then to commit what is pending. Cheap when nothing waits; call it now and then.
  void RetryPendingWrites();
  std::size_t PendingWriteCount() const;

  // The file being written; empty for an in-memory store or a read-only copy.
  const std::filesystem::path& FilePath() const;
  bool IsPersistent() const;

 private:
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  struct Statements {
    Statement select;
    Statement upsert;
    Statement all;
  };

  PreferenceStore(sqlite3* db, std::filesystem::path filePath, Statements statements);

  // Takes ownership of a connection whose prefs table exists; null if it cannot be used.
  static std::unique_ptr<PreferenceStore> FromConnection(sqlite3* db, std::filesystem::path filePath);
  static std::unique_ptr<PreferenceStore> ReadOnlyFallback(const std::filesystem::path& dataDir,
                                                           const std::string& reason);
  static std::optional<Statements> PrepareStatements(sqlite3* db);
  bool Write(const std::string& key, Value value);
  bool CommitPending(int busyTimeoutMs);
  int CommitPendingRows();
  int UpsertRow(const std::string& key, const Value& value);
  bool ReopenForWriting();
  void SaveBeforeClosing();
  // The stored value in its own kind; nullopt when absent or unreadable.
  std::optional<Value> ReadValue(const std::string& key) const;
  // Reports the first failure of each kind only, so a full disk does not flood the console.
  void ReportFailure(int failureKind, const std::string& text) const;

  sqlite3* db = nullptr;
  std::filesystem::path filePath;
  Statements statements;
  // Set while only a copy of the file could be read: where to try again.
  std::filesystem::path waitingForDir;
  std::map<std::string, Value> pending;
  bool writeFailureReported = false;
  mutable std::set<int> reportedFailures;
};

}  // namespace eng
