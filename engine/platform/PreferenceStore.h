#pragma once

#include <filesystem>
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
// Every Set* is its own autocommitted statement in WAL mode, so a write that returned
// true survives the process being killed at any moment afterwards.
//
// Kinds: each key has one kind (int, float or string). Reading a key as another kind
// returns the caller's default. Writing a key with another kind replaces both kind and
// value: the latest write is what the game means.
//
// A store file that cannot be read is never deleted: it is renamed to
// prefs.sqlite.corrupt-<UTC time> (plus -wal/-shm sidecars) and a fresh store is made.
// If the directory cannot be used at all the store lives in memory for this session.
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

  // Never returns null: falls back to an in-memory store when the directory is unusable.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dataDir);
  static std::unique_ptr<PreferenceStore> OpenInMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  // Each returns true once the write is committed; failures are reported, never thrown.
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);

  // Every entry of a valid kind, ordered by key.
  std::vector<Entry> AllEntries() const;

  // Empty for an in-memory store.
  const std::filesystem::path& FilePath() const;
  bool IsPersistent() const;

 private:
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  PreferenceStore(sqlite3* db, std::filesystem::path filePath);

  // Takes ownership of a connection whose prefs table exists; null if it cannot be used.
  static std::unique_ptr<PreferenceStore> FromConnection(sqlite3* db, std::filesystem::path filePath);
  bool PrepareStatements();
  bool Upsert(const std::string& key, const Value& value);
  // The stored value in its own kind; nullopt when absent or unreadable.
  std::optional<Value> ReadValue(const std::string& key) const;
  // Reports the first failure of each kind only, so a full disk does not flood the console.
  void ReportFailure(int failureKind, const std::string& text) const;

  sqlite3* db = nullptr;
  std::filesystem::path filePath;
  Statement selectStatement;
  Statement upsertStatement;
  Statement allStatement;
  mutable std::set<int> reportedFailures;
};

}  // namespace eng
