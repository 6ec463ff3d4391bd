/*
 * Tests PreferenceStore against real SQLite files: exact round trips, unreadable or odd files,
 * locked databases, unusable directories and a process killed while writing. Most tests open a
 * store in the fixture's temporary directory and then look at the values read back, the files left
 * there and the diagnostic lines captured from the log. Helpers make files through the SQLite API
 * or as raw bytes, so that Open meets files the store did not write. LockHolder plays a competing
 * process through a second connection, and the last test really forks one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <regex>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/PlatformTempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Value = PreferenceStore::Value;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Builds a store file the way another tool (or an older build) might have left it.
void WriteDatabase(const fs::path& file, const char* sql) {
  // The ASSERT macros return from this function only, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE where a failure has to stop the test.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  // The message is copied before it is freed, and the connection is closed before the result is
  // asserted, so a failing statement does not leave the file open.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::vector<std::string> Diagnostics() {
  std::vector<std::string> lines;
  for (const Log::Entry& entry : Log::Captured()) {
    if (entry.channel == Log::Channel::Diagnostic) lines.push_back(entry.text);
  }
  return lines;
}

std::vector<fs::path> QuarantinedFiles(const fs::path& dir) {
  // Matches the quarantine name: eight digits, T, six digits, Z, and an optional "-" with a number
  // for a name already taken. regex_match needs the whole name to fit, so a sidecar moved along
  // with its database, ending in "-wal", is not counted.
  static const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  }
  return found;
}

// Formats a time in UTC the way the store stamps its quarantine names, so a test can work out such
// a name beforehand. The text has sixteen characters, well within the buffer.
std::string StampAt(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(false); }
  void TearDown() override { Log::StopCapture(); }

  fs::path StoreFile() const { return temp.Path() / "prefs.sqlite"; }

  platform_test::PlatformTempDir temp;
};

// Picks the setter from the type the variant holds. It expects success, so it suits only stores
// whose setters return true.
void Write(PreferenceStore& store, const std::string& key, const Value& value) {
  if (const int* number = std::get_if<int>(&value)) {
    EXPECT_TRUE(store.SetInt(key, *number));
  } else if (const float* real = std::get_if<float>(&value)) {
    EXPECT_TRUE(store.SetFloat(key, *real));
  } else {
    EXPECT_TRUE(store.SetString(key, std::get<std::string>(value)));
  }
}

// Floats compare by bits so -0.0 and infinities count as distinct values.
void ExpectReadsBack(const PreferenceStore& store, const std::string& key, const Value& value) {
  if (const int* number = std::get_if<int>(&value)) {
    // The default must differ from the expected value, or a missing key would pass. It is 1,
    // except when 1 itself is expected, and then 2.
    EXPECT_EQ(store.GetInt(key, *number == 1 ? 2 : 1), *number) << key;
  } else if (const float* real = std::get_if<float>(&value)) {
    // 12345 is not among the cases, so getting the default back cannot pass as a stored value.
    const float read = store.GetFloat(key, 12345.0f);
    EXPECT_EQ(std::memcmp(&read, real, sizeof read), 0) << key << ": " << read << " vs " << *real;
  } else {
    EXPECT_EQ(store.GetString(key, "<default>"), std::get<std::string>(value)) << key;
  }
}

const std::vector<std::pair<std::string, Value>>& RoundTripCases() {
  // Covers the limits of each type and text that would break SQL built by joining strings, in a
  // key as well as in values. The string with a NUL inside is given its length, 6 + 1 + 5 = 12,
  // because without it the constructor would stop after "before".
  static const std::vector<std::pair<std::string, Value>> cases = {
      {"int.zero", 0},
      {"int.negative", -42},
      {"int.min", std::numeric_limits<int>::min()},
      {"int.max", std::numeric_limits<int>::max()},
      {"float.tenth", 0.1f},
      {"float.negativeZero", -0.0f},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.lowest", std::numeric_limits<float>::lowest()},
      {"float.infinity", std::numeric_limits<float>::infinity()},
      {"float.minusInfinity", -std::numeric_limits<float>::infinity()},
      {"string.empty", std::string()},
      {"string.utf8", std::string("Flail Rïse — 炎の鎖 🎮")},
      {"string.sql", std::string("'); DROP TABLE prefs; -- \" ` % _ ? ?1 :name")},
      {"string.embeddedNul", std::string("before\0after", 12)},
      {"key with 'quotes'; DROP TABLE prefs; --", std::string("still a value")},
  };
  return cases;
}

TEST_F(PreferenceStoreTest, EveryKindRoundTripsExactlyAndSurvivesReopen) {
  {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->FilePath(), StoreFile());
    for (const auto& [key, value] : RoundTripCases()) Write(*store, key, value);
    for (const auto& [key, value] : RoundTripCases()) ExpectReadsBack(*store, key, value);
  }
  // The inner scope has closed the first store, so these values come from the file.
  std::unique_ptr<PreferenceStore> reopened = PreferenceStore::Open(temp.Path());
  for (const auto& [key, value] : RoundTripCases()) ExpectReadsBack(*reopened, key, value);
  // The count shows that no case overwrote another and that the quotes in a key added or dropped
  // no rows.
  EXPECT_EQ(reopened->AllEntries().size(), RoundTripCases().size());
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(PreferenceStoreTest, InMemoryStoreKeepsValuesButHasNoFile) {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
  // Write expects the setters to return true, and for a store opened in memory on purpose they do.
  // The memory fallback for an unusable directory returns false instead.
  for (const auto& [key, value] : RoundTripCases()) Write(*store, key, value);
  for (const auto& [key, value] : RoundTripCases()) ExpectReadsBack(*store, key, value);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(store->FilePath().empty());
}

TEST_F(PreferenceStoreTest, AbsentKeysGiveTheCallersDefault) {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
  // Without a default argument the getters fall back to 0 and to the empty string.
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_TRUE(store->AllEntries().empty());
}

TEST_F(PreferenceStoreTest, ReadingAnotherKindGivesDefaultAndWritingAnotherKindReplacesIt) {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());
  ASSERT_TRUE(store->SetInt("volume", 5));
  // The stored int 5 is not converted to 5.0 or "5"; a getter of another kind acts as if the key
  // were absent. HasKey below ignores the kind.
  EXPECT_EQ(store->GetFloat("volume", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("volume", "d"), "d");
  EXPECT_TRUE(store->HasKey("volume"));

  ASSERT_TRUE(store->SetString("volume", "loud"));
  EXPECT_EQ(store->GetInt("volume", 9), 9);
  EXPECT_EQ(store->GetString("volume"), "loud");

  ASSERT_TRUE(store->SetFloat("volume", 0.75f));
  // Three writes of three kinds leave one entry, because a key has one value whatever its kind.
  const std::vector<PreferenceStore::Entry> entries = store->AllEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].kind, "float");
  EXPECT_EQ(entries[0].value, Value(0.75f));
}

TEST_F(PreferenceStoreTest, AllEntriesAreOrderedByKeyWithTheirKinds) {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());
  store->SetString("name", "Ada");
  store->SetInt("best", 1200);
  store->SetFloat("music", 0.5f);
  // Writing a key again replaces its value, so four writes give three entries. They come back as
  // best, music, name, which is not the order of writing.
  store->SetInt("best", 1300);
  const std::vector<PreferenceStore::Entry> entries = store->AllEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "best");
  EXPECT_EQ(entries[0].kind, "int");
  EXPECT_EQ(entries[0].value, Value(1300));
  EXPECT_EQ(entries[1].key, "music");
  EXPECT_EQ(entries[1].kind, "float");
  EXPECT_EQ(entries[2].key, "name");
  EXPECT_EQ(entries[2].kind, "string");
  EXPECT_EQ(entries[2].value, Value(std::string("Ada")));
}

TEST_F(PreferenceStoreTest, NaNIsRefusedAndTheOldValueKept) {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());
  ASSERT_TRUE(store->SetFloat("speed", 1.25f));
  EXPECT_FALSE(store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
  // The second refusal is there for the log: two refused values must give a single diagnostic
  // line.
  EXPECT_FALSE(store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(store->GetFloat("speed"), 1.25f);
  EXPECT_EQ(Diagnostics().size(), 1u);
}

TEST_F(PreferenceStoreTest, ValidStoreWithExtraTablesIsUsedAndOutOfRangeValuesReadAsDefault) {
  // The value column has no declared type, so SQLite keeps the text in 'word' as text although its
  // kind says int. 5000000000 is beyond the int maximum of 2147483647.
  ASSERT_NO_FATAL_FAILURE(WriteDatabase(StoreFile(),
                                        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                                        "CHECK(kind IN ('int','float','string')), value NOT NULL);"
                                        "CREATE TABLE replays(id INTEGER PRIMARY KEY, data BLOB);"
                                        "INSERT INTO prefs VALUES('best', 'int', 900);"
                                        "INSERT INTO prefs VALUES('huge', 'int', 5000000000);"
                                        "INSERT INTO prefs VALUES('word', 'int', 'not a number');"));
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());
  EXPECT_EQ(store->GetInt("best"), 900);
  EXPECT_EQ(store->GetInt("huge", -1), -1);
  EXPECT_EQ(store->GetInt("word", -1), -1);
  // Of the three rows only "best" can be read as its kind; the other two are left out of the list
  // but are no reason to move the file aside.
  ASSERT_EQ(store->AllEntries().size(), 1u);
  EXPECT_TRUE(Diagnostics().empty());
  EXPECT_TRUE(QuarantinedFiles(temp.Path()).empty());
}

struct UnreadableStoreCase {
  // Also becomes the last part of the test name, where gtest allows only letters, digits and
  // underscores.
  const char* name;
  std::function<void(const fs::path& file)> make;
  // The text expected inside the brackets of the diagnostic line.
  const char* reason;
  bool withSidecar;  // SQLite itself resets a stray -wal beside a real database file
};

class UnreadableStoreTest : public PreferenceStoreTest, public ::testing::WithParamInterface<UnreadableStoreCase> {};

TEST_P(UnreadableStoreTest, IsMovedAsideWithOneLineAndAFreshStoreStarts) {
  GetParam().make(StoreFile());
  // Read before Open, so the moved file can be compared with it byte for byte.
  const std::string original = ReadBytes(StoreFile());
  if (GetParam().withSidecar) WriteBytes(temp.Path() / "prefs.sqlite-wal", "stale sidecar");

  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());

  const std::vector<fs::path> moved = QuarantinedFiles(temp.Path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), original);
  if (GetParam().withSidecar) {
    // The sidecar moves with its database and takes the new name, with "-wal" after the time
    // stamp.
    EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), "stale sidecar");
  }
  // The complete line is compared, so any change to the store's wording or to a reason has to be
  // made here too.
  const std::vector<std::string> expected = {"preferences file " + StoreFile().string() + " could not be read (" +
                                             GetParam().reason + "); moved it to " + moved[0].string() +
                                             " and started a fresh one"};
  EXPECT_EQ(Diagnostics(), expected);

  ASSERT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->SetInt("fresh", 1));
  // Opens a second store while the first is still open, so the value must already be in the file.
  EXPECT_EQ(PreferenceStore::Open(temp.Path())->GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Corruption, UnreadableStoreTest,
    ::testing::Values(UnreadableStoreCase{"GarbageBytes",
                                          [](const fs::path& file) {
                                            std::string bytes(4096, '\0');
                                            // Fills the file with 3, 10, 17 and so on, wrapping
                                            // past 255 (i = 37 gives 262, kept as 6). It lacks the
                                            // header text with which an SQLite database begins.
                                            for (size_t i = 0; i < bytes.size(); ++i)
                                              bytes[i] = static_cast<char>(i * 7 + 3);
                                            WriteBytes(file, bytes);
                                          },
                                          "file is not a database", true},
                      UnreadableStoreCase{"OtherPrefsLayout",
                                          [](const fs::path& file) {
                                            // A sound database whose prefs table has other
                                            // columns, so opening it succeeds and only a look at
                                            // the layout finds the mismatch.
                                            WriteDatabase(file,
                                                          "CREATE TABLE prefs(name TEXT, data BLOB);"
                                                          "INSERT INTO prefs VALUES('volume', x'0102');");
                                          },
                                          "prefs table has an unexpected layout", false},
                      UnreadableStoreCase{
                          "PrefsIsAView",
                          [](const fs::path& file) {
                            // The view has the right column names, so the check must also ask what
                            // sort of object prefs is.
                            WriteDatabase(file, "CREATE VIEW prefs AS SELECT 'k' AS key, 'int' AS kind, 1 AS value;");
                          },
                          "prefs is a view, not a table", false}),
    [](const ::testing::TestParamInfo<UnreadableStoreCase>& param) { return std::string(param.param.name); });

TEST_F(PreferenceStoreTest, QuarantineNeverOverwritesAnEarlierOne) {
  // Occupy this second's name and the next one's so the choice must step around them.
  const std::time_t now = std::time(nullptr);
  std::vector<fs::path> earlier;
  // Two seconds are covered because the clock may tick over between reading the time and the call
  // to Open.
  for (std::time_t second : {now, now + 1}) {
    earlier.push_back(temp.Path() / ("prefs.sqlite.corrupt-" + StampAt(second)));
    WriteBytes(earlier.back(), "earlier " + std::to_string(second));
  }
  WriteBytes(StoreFile(), "definitely not sqlite, just text long enough to look like a file header........");

  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());

  for (size_t i = 0; i < earlier.size(); ++i) {
    EXPECT_EQ(ReadBytes(earlier[i]), "earlier " + std::to_string(now + static_cast<std::time_t>(i)));
  }
  const std::vector<fs::path> all = QuarantinedFiles(temp.Path());
  // The two files placed above and the one Open moved. If Open ran within those two seconds, its
  // name carries the extra number that the pattern in QuarantinedFiles allows.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(Diagnostics().size(), 1u);
  EXPECT_TRUE(store->IsPersistent());
}

TEST_F(PreferenceStoreTest, UnwritableDirectoryFallsBackToMemory) {
  WriteBytes(temp.Path() / "plain-file", "x");
  // No directory can be made below a regular file, whoever runs the test. Permission bits would
  // not do, since they do not stop root.
  const fs::path impossible = temp.Path() / "plain-file" / "data";

  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(impossible);

  EXPECT_FALSE(store->IsPersistent());
  EXPECT_FALSE(store->SetInt("lives", 3)) << "kept, but not saved";
  EXPECT_EQ(store->GetInt("lives"), 3);
  const std::vector<std::string> diagnostics = Diagnostics();
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].find(impossible.string()), std::string::npos) << diagnostics[0];
  EXPECT_NE(diagnostics[0].find("will not be saved"), std::string::npos) << diagnostics[0];
}

TEST_F(PreferenceStoreTest, MissingDataDirectoryIsCreated) {
  // Neither "a" nor "b" exists, so Open has to create more than one level.
  const fs::path nested = temp.Path() / "a" / "b";
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(nested);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(fs::exists(nested / "prefs.sqlite"));
}

TEST_F(PreferenceStoreTest, WriteFailuresAreReportedOncePerKindAndNotFatal) {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());
  ASSERT_TRUE(store->SetInt("score", 1));

  // A second connection holding the write lock makes our writes fail with "database is locked".
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the ROLLBACK below
  // has nothing to undo and only frees the lock.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store->SetInt("score", 2));
  EXPECT_FALSE(store->SetString("name", "Ada"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  const std::vector<std::string> diagnostics = Diagnostics();
  // Two writes failed for the same reason, and that gives one line, not two.
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].find("could not save preferences"), std::string::npos) << diagnostics[0];
  EXPECT_EQ(store->GetInt("score"), 2) << "the failed write stays pending and shows";
  EXPECT_TRUE(store->SetInt("score", 3));
  EXPECT_EQ(store->GetInt("score"), 3);
}

// Another process holding the write lock on the store file.
class LockHolder {
 public:
  // A second connection in the same process is enough, because SQLite locks hold between
  // connections. `begin` chooses the strength of the lock: IMMEDIATE keeps out writers, EXCLUSIVE
  // can keep out readers as well. Check `locked` before relying on it.
  LockHolder(const fs::path& file, const char* begin) {
    sqlite3_open(file.c_str(), &db);
    locked = sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // Closing the connection rolls back an open transaction, so the lock ends here even if Release
  // was not called.
  ~LockHolder() { sqlite3_close(db); }
  // Ends the transaction but keeps the connection open, so Read still works afterwards.
  void Release() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }
  // What the file holds for `key`, as that other process reads it; "" when absent.
  std::string Read(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string value;
    // sqlite3_column_text turns a number into text, so a stored 125 reads as "125". The text
    // belongs to the statement and is copied before the statement is finalized.
    if (sqlite3_step(statement) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
  }

  sqlite3* db = nullptr;
  bool locked = false;
};

TEST_F(PreferenceStoreTest, WritesBlockedByALockStayPendingAndAreWrittenOnceItIsFreeTheNewestWinning) {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());
  // A first write that succeeds shows the store is working, and puts a saved value in the file,
  // before the lock is taken.
  ASSERT_TRUE(store->SetInt("CurrentLevel", 17));
  LockHolder other(StoreFile(), "BEGIN IMMEDIATE");
  ASSERT_TRUE(other.locked);

  EXPECT_FALSE(store->SetInt("Total_Diamonds", 124));
  EXPECT_FALSE(store->SetInt("Total_Diamonds", 125));
  EXPECT_FALSE(store->SetString("Player_Name", "Ada"));
  // A retry while the lock is held must neither lose nor write anything.
  store->RetryPendingWrites();

  // Three writes were refused but they concern two keys; 125 took the place of 124 while it
  // waited.
  EXPECT_EQ(store->PendingWriteCount(), 2u);
  EXPECT_EQ(store->GetInt("Total_Diamonds"), 125);
  EXPECT_EQ(store->GetString("Player_Name"), "Ada");
  EXPECT_EQ(store->GetInt("CurrentLevel"), 17);
  ASSERT_EQ(store->AllEntries().size(), 3u);
  // The list merges pending and saved values and orders them by key: CurrentLevel, Player_Name,
  // Total_Diamonds. Index 2 is therefore the pending 125.
  EXPECT_EQ(store->AllEntries()[2].value, Value(125));
  // The other connection does not see the change, so the values above come from the store's memory
  // and not from the file.
  EXPECT_EQ(other.Read("Total_Diamonds"), "");

  other.Release();
  store->RetryPendingWrites();
  EXPECT_EQ(store->PendingWriteCount(), 0u);
  EXPECT_EQ(other.Read("Total_Diamonds"), "125");
  EXPECT_EQ(other.Read("Player_Name"), "Ada");
  // Three failed writes and a failed retry give one line, and the recovery gives another.
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{
                               "could not save preferences: database is locked; keeping the changes and trying again",
                               "preferences are saved again"}));
  // Closes the store first, so that the value is read by a new one from the file alone.
  store.reset();
  EXPECT_EQ(PreferenceStore::Open(temp.Path())->GetInt("Total_Diamonds"), 125);
}

TEST_F(PreferenceStoreTest, WhatStillCannotBeSavedWhenTheStoreClosesIsNamed) {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());
  ASSERT_TRUE(store->SetInt("CurrentLevel", 17));
  LockHolder other(StoreFile(), "BEGIN IMMEDIATE");
  // Neither write can reach the file. The first adds a key and the second changes a saved one;
  // both must be named when the store closes.
  store->SetInt("Total_Diamonds", 124);
  store->SetInt("CurrentLevel", 18);
  // `other` still holds its lock here, since it lives to the end of the test, so whatever the
  // store tries on closing must fail too.
  store.reset();
  // The names come in key order, although Total_Diamonds was changed first.
  EXPECT_EQ(Diagnostics().back(), "2 preference change(s) could not be saved: CurrentLevel, Total_Diamonds");
}

TEST_F(PreferenceStoreTest, AStoreLockedAgainstReadingAtStartIsShownFromAReadOnlyCopyUntilItCanBeWritten) {
  // The file is made directly, so it has SQLite's default rollback journal. In write-ahead mode an
  // exclusive transaction would not keep readers out, and the test would not reach the read-only
  // copy.
  ASSERT_NO_FATAL_FAILURE(WriteDatabase(StoreFile(),
                                        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                                        "CHECK(kind IN ('int','float','string')), value NOT NULL);"
                                        "INSERT INTO prefs VALUES('CurrentLevel', 'int', 17);"
                                        "INSERT INTO prefs VALUES('Total_Diamonds', 'int', 123);"));
  // A rollback-journal file under an exclusive lock cannot even be read, as when another copy of the game is
  // busy repairing it.
  LockHolder other(StoreFile(), "BEGIN EXCLUSIVE");
  ASSERT_TRUE(other.locked);

  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());

  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("CurrentLevel"), 17);
  EXPECT_EQ(store->GetInt("Total_Diamonds"), 123);
  // False means not saved, yet the next read gives 124: the new value lies over the one from the
  // copy.
  EXPECT_FALSE(store->SetInt("Total_Diamonds", 124));
  EXPECT_EQ(store->GetInt("Total_Diamonds"), 124);
  const std::string said = "cannot save preferences to " + StoreFile().string() +
                           " (database is locked); progress will not be saved this session until it can be; the "
                           "saved progress is shown";
  // The same text goes to the console and to the diagnostics, one entry each, so the player is
  // told as well as the log.
  ASSERT_EQ(Log::Captured().size(), 2u);
  EXPECT_EQ(Log::Captured()[0].channel, Log::Channel::Console);
  EXPECT_EQ(Log::Captured()[0].text, said);
  EXPECT_EQ(Diagnostics(), std::vector<std::string>{said});
  store->RetryPendingWrites();
  EXPECT_FALSE(store->IsPersistent()) << "still locked";

  other.Release();
  store->RetryPendingWrites();
  // The retry turns the same object into a persistent store; the caller does not have to open it
  // again.
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->PendingWriteCount(), 0u);
  EXPECT_EQ(Diagnostics().back(), "preferences can be saved to " + StoreFile().string() + " again");
  EXPECT_EQ(other.Read("Total_Diamonds"), "124");
  // The row that was not changed during the session is still there, so writing the pending change
  // did not replace the rest of the file.
  EXPECT_EQ(other.Read("CurrentLevel"), "17");
}

struct OddFileCase {
  const char* name;
  const char* entry;  // what is made in the data directory
  std::function<void(const fs::path&)> make;
  // The words used in the diagnostic line, article included.
  const char* kind;
  // What the moved entry must still be, which shows that it was renamed and not replaced by a copy
  // of its bytes.
  fs::file_type type;
  bool keepsTheStore;  // a sidecar is moved aside alone
};

// gtest uses this to print the parameter. Without it the bytes of the struct are printed, and
// those contain pointers that can change from run to run.
void PrintTo(const OddFileCase& c, std::ostream* out) { *out << c.name; }

class OddFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<OddFileCase> {};

TEST_P(OddFileTest, IsMovedAsideWithoutOpeningItAndNothingSavedIsLost) {
  const OddFileCase& c = GetParam();
  if (c.keepsTheStore) {
    // The temporary store closes at the end of this statement, so the odd sidecar is put beside a
    // database that this test no longer has open.
    ASSERT_TRUE(PreferenceStore::Open(temp.Path())->SetInt("CurrentLevel", 17));
  }
  const fs::path odd = temp.Path() / c.entry;
  c.make(odd);

  // Opening a FIFO may wait for a partner that does not exist, so an Open that did not check the
  // file type first could hang here.
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());

  ASSERT_TRUE(store->IsPersistent());
  // A sidecar case keeps the saved 17. Otherwise the store is new and the -1 default comes back.
  EXPECT_EQ(store->GetInt("CurrentLevel", -1), c.keepsTheStore ? 17 : -1);
  EXPECT_TRUE(store->SetInt("Total_Diamonds", 40));
  std::vector<fs::path> moved;
  for (const fs::directory_entry& entry : fs::directory_iterator(temp.Path())) {
    // rfind with position 0 looks only at the start of the name, so this tests for a prefix. A
    // sidecar moved alone has the stamp after its own name, as in "prefs.sqlite-wal.corrupt-",
    // unlike one that moves with its database.
    if (entry.path().filename().string().rfind(std::string(c.entry) + ".corrupt-", 0) == 0) moved.push_back(entry);
  }
  ASSERT_EQ(moved.size(), 1u);
  // symlink_status reads the type without opening the entry, which matters for a FIFO.
  EXPECT_EQ(fs::symlink_status(moved[0]).type(), c.type);
  if (c.type == fs::file_type::directory && !c.keepsTheStore) {
    // The directory must be moved whole, with the file inside it untouched.
    EXPECT_EQ(ReadBytes(moved[0] / "keep.txt"), "kept");
  }
  // The wording depends on what was odd: a sidecar is only moved, while an odd main file also
  // means that a fresh store was started.
  const std::string expected =
      c.keepsTheStore ? "preferences sidecar " + odd.string() + " was " + c.kind + "; moved it to " + moved[0].string()
                      : "preferences file " + odd.string() + " could not be read (it is " + c.kind +
                            ", not a file); moved it to " + moved[0].string() + " and started a fresh one";
  EXPECT_EQ(Diagnostics(), std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(NotARegularFile, OddFileTest,
                         ::testing::Values(OddFileCase{"Fifo", "prefs.sqlite",
                                                       [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                                                       "a FIFO", fs::file_type::fifo, false},
                                           OddFileCase{"Directory", "prefs.sqlite",
                                                       [](const fs::path& p) {
                                                         fs::create_directory(p);
                                                         WriteBytes(p / "keep.txt", "kept");
                                                       },
                                                       "a directory", fs::file_type::directory, false},
                                           OddFileCase{"FifoWal", "prefs.sqlite-wal",
                                                       [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                                                       "a FIFO", fs::file_type::fifo, true},
                                           OddFileCase{"DirectoryShm", "prefs.sqlite-shm",
                                                       [](const fs::path& p) { fs::create_directory(p); },
                                                       "a directory", fs::file_type::directory, true}),
                         [](const ::testing::TestParamInfo<OddFileCase>& param) {
                           return std::string(param.param.name);
                         });

// Fills the buffer completely, since one read may return fewer bytes than asked for. A read
// interrupted by a signal is repeated. End of input or an error gives false, even when part of the
// value has already arrived.
bool ReadExactly(int fd, void* buffer, size_t size) {
  auto* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// Runs in the child process and reports each number only after SetInt has returned true, so what
// the parent reads are writes the store has claimed as saved. It leaves through _exit, which skips
// the exit handlers and stream buffers copied from the parent. Codes 2 and 3 tell a failed save
// from a failed report.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int reportFd) {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(dir);
  for (int i = 0;; ++i) {
    if (!store->SetInt("k" + std::to_string(i), i)) _exit(2);
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
  }
}

TEST_F(PreferenceStoreTest, CommittedWritesSurviveSigkill) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child must not return from this branch, or it would go on running the parent's tests;
  // WriteUntilKilled sees to that.
  if (child == 0) {
    close(fds[0]);
    WriteUntilKilled(temp.Path(), fds[1]);
  }
  // The parent has to close its copy of the write end. Otherwise a child that died early would not
  // cause an end of input, and the read below would wait forever.
  close(fds[1]);
  // Collects 300 reports, or fewer if the child stops by itself. The child may have saved more by
  // the time it is killed; those are not checked.
  std::vector<int> committed;
  int value = 0;
  while (committed.size() < 300 && ReadExactly(fds[0], &value, sizeof value)) committed.push_back(value);
  // SIGKILL cannot be caught, so the child's store gets no chance to close or flush.
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is gone, so its locks are released before the store is opened again. The
  // count is asserted only afterwards, so a failure leaves no writer running.
  waitpid(child, &status, 0);
  close(fds[0]);
  ASSERT_EQ(committed.size(), 300u) << "writer stopped early, status " << status;
  // Makes sure that the signal ended the child, not an exit of its own after a failed write.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(temp.Path());
  // Opening after the kill must look like an ordinary start, with nothing reported and nothing
  // moved aside.
  EXPECT_TRUE(Diagnostics().empty());
  EXPECT_TRUE(QuarantinedFiles(temp.Path()).empty());
  // The child counts up from 0, so the default of -1 cannot be mistaken for a saved value.
  for (int i : committed) EXPECT_EQ(store->GetInt("k" + std::to_string(i), -1), i);
}

}  // namespace
}  // namespace eng
