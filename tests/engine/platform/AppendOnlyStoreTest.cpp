/*
 * Tests a store that queues rows, has a worker commit them to a SQLite table, and keeps going when
 * the file cannot be used. Rows enter through Append; Flush waits for the commit, CommitSoon does
 * not, and closing the store commits the rest. The tests look at the result from outside, through
 * their own SQLite connections, the store's counters and the captured log lines. Log capture
 * starts before each test and stops after it, so line counts add up within one test only.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <ostream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/AppendOnlyStore.h"
#include "tests/engine/platform/PlatformTempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Type = AppendOnlyStore::ColumnType;
using Row = AppendOnlyStore::Row;

// The columns set the order and kinds a Row must follow: text, integer, real. The id column that
// the readers sort by is not listed. Being static, the layout outlives any store made from it.
const AppendOnlyStore::Layout& NotesLayout() {
  static const AppendOnlyStore::Layout layout{
      "notes.sqlite", "notes", "notes", {{"who", Type::Text}, {"n", Type::Integer}, {"x", Type::Real}}, true};
  return layout;
}

// Runs SQL on the file as another program would, creating the file if needed. It returns void
// because gtest's fatal assertions require that.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied before the free, since SQLite owns the buffer. The connection is closed before the
  // result is asserted, so a failure does not leave it open.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The rows another program sees in the file, as "who:n:x".
std::vector<std::string> RowsInFile(const fs::path& file) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  // Read-only, so looking never creates the file. A missing file simply gives no rows, which the
  // waiting loop in the CommitSoon test depends on.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite hands out a handle even when opening fails, and it has to be closed as well.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT who, n, x FROM notes ORDER BY id", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // std::to_string prints a double with six decimals, so 0.5 appears as "0.500000" in the
      // expected rows.
      rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) + ":" +
                     std::to_string(sqlite3_column_int64(statement, 1)) + ":" +
                     std::to_string(sqlite3_column_double(statement, 2)));
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Reading does not clear the capture, so a second call in the same test counts the earlier lines
// again.
std::vector<std::string> Lines(Log::Channel channel) {
  std::vector<std::string> lines;
  for (const Log::Entry& entry : Log::Captured()) {
    if (entry.channel == channel) lines.push_back(entry.text);
  }
  return lines;
}

std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    // rfind with position 0 matches at the start only, which makes it a prefix test. What follows
    // the prefix is left open.
    if (entry.path().filename().string().rfind("notes.sqlite.corrupt-", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

class AppendOnlyStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(false); }
  void TearDown() override { Log::StopCapture(); }

  fs::path File() const { return temp.Path() / "notes.sqlite"; }

  platform_test::PlatformTempDir temp;
};

TEST_F(AppendOnlyStoreTest, RowsAreSavedInOrderAndReadBackWhenTheFileOpensAgain) {
  {
    auto store = AppendOnlyStore::Open(temp.Path(), NotesLayout());
    ASSERT_TRUE(store->IsPersistent());
    store->Append({std::string("ann"), std::int64_t{1}, 0.5});
    // Text that would end the statement if it were pasted into SQL; it has to come back unchanged
    // as plain data.
    store->Append({std::string("'); DROP TABLE notes; --"), std::int64_t{-7}, 2.0});
    store->Flush();
    EXPECT_EQ(RowsInFile(File()).size(), 2u) << "Flush waits for the commit";
    // Not flushed on purpose: this row reaches the file only because the store closes at the end
    // of the scope.
    store->Append({std::string("bob"), std::int64_t{3}, 1.0});
  }  // closing commits what is still waiting
  EXPECT_EQ(RowsInFile(File()),
            (std::vector<std::string>{"ann:1:0.500000", "'); DROP TABLE notes; --:-7:2.000000", "bob:3:1.000000"}));
  auto reopened = AppendOnlyStore::Open(temp.Path(), NotesLayout());
  ASSERT_EQ(reopened->RowsAtOpen().size(), 3u);
  // Indexed by row, then by column in layout order. std::get throws if the value came back as
  // another kind.
  EXPECT_EQ(std::get<std::string>(reopened->RowsAtOpen()[2][0]), "bob");
  EXPECT_EQ(std::get<std::int64_t>(reopened->RowsAtOpen()[1][1]), -7);
  EXPECT_TRUE(Lines(Log::Channel::Diagnostic).empty());
  EXPECT_TRUE(Lines(Log::Channel::Console).empty());
}

TEST_F(AppendOnlyStoreTest, CommitSoonHasTheWorkerSaveWithoutTheCallerWaiting) {
  auto store = AppendOnlyStore::Open(temp.Path(), NotesLayout());
  store->Append({std::string("ann"), std::int64_t{1}, 0.0});
  // Flush would hide what is tested here, as it waits by itself. The loop below gives the worker
  // up to 1000 waits of 10 ms, about ten seconds.
  store->CommitSoon();
  // Not a measure of speed: the row only has to arrive at some point while the store stays open.
  for (int i = 0; i < 1000 && RowsInFile(File()).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(RowsInFile(File()).size(), 1u);
  EXPECT_EQ(store->counts().committed, 1u);
}

TEST_F(AppendOnlyStoreTest, ARowOfAnotherShapeIsRefusedAndNothingElseChanges) {
  auto store = AppendOnlyStore::Open(temp.Path(), NotesLayout());
  // One value too few; the next row has the right number of values but the first two kinds
  // swapped.
  store->Append({std::string("ann"), std::int64_t{1}});
  store->Append({std::int64_t{1}, std::string("ann"), 0.0});
  store->Flush();
  // A refused row is not even counted as appended, but each refusal is logged.
  EXPECT_EQ(store->counts().appended, 0u);
  EXPECT_EQ(Lines(Log::Channel::Diagnostic).size(), 2u);
  EXPECT_TRUE(RowsInFile(File()).empty());
}

TEST_F(AppendOnlyStoreTest, RowsOfTheWrongKindsInTheFileAreLeftOutWithOneLine) {
  // The table has the expected columns, so the file is kept and only single rows are at fault.
  // 'many' stays text in an integer column and x'00ff' is a blob in a text column, which leaves
  // ann and cy.
  Sql(File(),
      "CREATE TABLE notes(id INTEGER PRIMARY KEY, who TEXT NOT NULL, n INTEGER NOT NULL, x REAL NOT NULL);"
      "INSERT INTO notes(who, n, x) VALUES('ann', 1, 0.5), ('bob', 'many', 1.0), (x'00ff', 2, 1.0), ('cy', 3, 4);");
  auto store = AppendOnlyStore::Open(temp.Path(), NotesLayout());
  ASSERT_EQ(store->RowsAtOpen().size(), 2u);
  EXPECT_EQ(std::get<std::string>(store->RowsAtOpen()[1][0]), "cy");
  EXPECT_EQ(std::get<double>(store->RowsAtOpen()[1][2]), 4.0) << "an integer is a fine real";
  const std::vector<std::string> said = Lines(Log::Channel::Diagnostic);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("2 notes row(s) in " + File().string() + " hold values of another kind"), std::string::npos);
}

// Something that stands in the store's way at its file path, with the reason the log line has to
// give.
struct UnusableFileCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  std::string reason;  // how the line gives the reason; empty for SQLite's own words
  bool skipAsRoot;     // permissions do not stop root
};

// gtest finds this by argument-dependent lookup and uses it to print the parameter; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const UnusableFileCase& c, std::ostream* out) { *out << c.name; }

class UnusableFileTest : public AppendOnlyStoreTest, public ::testing::WithParamInterface<UnusableFileCase> {};

TEST_P(UnusableFileTest, IsMovedAsideWithOneLineAndAFreshStoreTakesTheRows) {
  const UnusableFileCase& c = GetParam();
  if (c.skipAsRoot && geteuid() == 0) GTEST_SKIP() << "root may write any file";
  // The obstacle has to be in place before the store opens, because the check and the move happen
  // while opening.
  c.make(File());

  auto store = AppendOnlyStore::Open(temp.Path(), NotesLayout());

  const std::vector<fs::path> moved = MovedAside(temp.Path());
  ASSERT_EQ(moved.size(), 1u);
  const std::vector<std::string> said = Lines(Log::Channel::Diagnostic);
  ASSERT_EQ(said.size(), 1u);
  // A prefix check that ends right after the reason. With an empty reason it still demands the
  // opening bracket but accepts any words after it.
  EXPECT_EQ(said[0].rfind("notes file " + File().string() + " could not be read (" + c.reason, 0), 0u) << said[0];
  // The message must name the path the file was really moved to, as found in the directory.
  EXPECT_NE(said[0].find("); moved it to " + moved[0].string() + " and started a fresh one"), std::string::npos)
      << said[0];
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->RowsAtOpen().empty());
  // The fresh file must be fully usable under the old name, not merely exist.
  store->Append({std::string("ann"), std::int64_t{1}, 0.0});
  store->Flush();
  EXPECT_EQ(RowsInFile(File()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableFileTest,
    ::testing::Values(
        UnusableFileCase{"GarbageBytes", [](const fs::path& f) { std::ofstream(f) << std::string(4096, '\x7f'); },
                         "file is not a database", false},
        UnusableFileCase{"OtherLayout", [](const fs::path& f) { Sql(f, "CREATE TABLE notes(who TEXT, n INTEGER);"); },
                         "notes table has an unexpected layout", false},
        UnusableFileCase{"AView", [](const fs::path& f) { Sql(f, "CREATE VIEW notes AS SELECT 1 AS who;"); },
                         "notes is a view, not a table", false},
        UnusableFileCase{"DamagedPages",
                         [](const fs::path& f) {
                           // 400 rows of 200 hex characters make at least 80,000 bytes, so the
                           // file spans many pages and its second half holds padding rows. The
                           // notes table itself stays intact, so the damage lies outside the rows
                           // the store reads.
                           Sql(f,
                               "CREATE TABLE notes(id INTEGER PRIMARY KEY, who TEXT NOT NULL, n INTEGER NOT NULL, "
                               "x REAL NOT NULL); CREATE TABLE padding(t TEXT);"
                               "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 400) "
                               "INSERT INTO padding SELECT hex(randomblob(100)) FROM k;");
                           // Scribble over the second half of the file, keeping the header and the schema page.
                           std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
                           // Half of the file is at least 40,000 bytes in, and the 8192 bytes
                           // written there stay within its length.
                           file.seekp(static_cast<std::streamoff>(fs::file_size(f) / 2));
                           file << std::string(8192, '\x55');
                         },
                         "", false},
        UnusableFileCase{"AFifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
                         "it is a FIFO, not a file", false},
        UnusableFileCase{"ADirectory", [](const fs::path& f) { fs::create_directory(f); },
                         "it is a directory, not a file", false},
        UnusableFileCase{"ReadOnlyFile",
                         [](const fs::path& f) {
                           // Opens and closes a store just to leave a valid file behind, so the
                           // missing write permission is the only thing wrong with it.
                           AppendOnlyStore::Open(f.parent_path(), NotesLayout()).reset();
                           // Replaces all permissions, so write access goes away for the owner
                           // too.
                           fs::permissions(f, fs::perms::owner_read);
                         },
                         "the file is read-only", true}),
    [](const ::testing::TestParamInfo<UnusableFileCase>& param) { return std::string(param.param.name); });

TEST_F(AppendOnlyStoreTest, WithoutAPlaceForTheFileRowsAreDroppedAndThatIsSaidOnce) {
  // A plain file used as a parent directory: nothing can be created beneath it, and there is no
  // old file to move aside either.
  std::ofstream(temp.Path() / "plain-file") << "x";
  auto store = AppendOnlyStore::Open(temp.Path() / "plain-file" / "data", NotesLayout());
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_FALSE(store->Unavailable().empty());
  for (int i = 0; i < 3; ++i) store->Append({std::string("ann"), std::int64_t{i}, 0.0});
  // Must return although no commit can ever happen. The rows count as dropped, and the one line
  // logged is not repeated for each of them.
  store->Flush();
  store->Poll();
  EXPECT_EQ(store->counts().dropped, 3u);
  EXPECT_EQ(Lines(Log::Channel::Diagnostic).size(), 1u);
  EXPECT_TRUE(Lines(Log::Channel::Console).empty());
}

// Another program holds the write lock: the worker's batches are dropped, said once per run of failures.
TEST_F(AppendOnlyStoreTest, BatchesThatCannotBeCommittedAreDroppedWithOneLineUntilSavingWorksAgain) {
  auto store = AppendOnlyStore::Open(temp.Path(), NotesLayout());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // An exclusive transaction keeps other connections from writing until it is rolled back.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->Append({std::string("lost"), std::int64_t{1}, 0.0});
  // Flushing after each row makes two separate batches fail, which shows that the message belongs
  // to the run of failures and not to the batch.
  store->Flush();
  store->Append({std::string("lost too"), std::int64_t{2}, 0.0});
  store->Flush();
  store->Poll();
  store->Poll();
  const std::vector<std::string> first = Lines(Log::Channel::Console);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], "notes data could not be saved to " + File().string() +
                          " (database is locked); it is dropped until saving works again");

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  store->Append({std::string("kept"), std::int64_t{3}, 0.0});
  store->Flush();
  // Only the new row is there: dropped rows are not kept back and retried once the lock is gone.
  EXPECT_EQ(RowsInFile(File()), std::vector<std::string>{"kept:3:0.000000"});

  // The successful commit in between ended the first run, so this failure has to be reported anew.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->Append({std::string("lost again"), std::int64_t{4}, 0.0});
  store->Flush();
  store->Poll();
  EXPECT_EQ(Lines(Log::Channel::Console).size(), 2u) << "a new run of failures is said again";
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // "lost", "lost too" and "lost again" were dropped; "kept" is the single commit.
  EXPECT_EQ(store->counts().dropped, 3u);
  EXPECT_EQ(store->counts().committed, 1u);
}

TEST_F(AppendOnlyStoreTest, AnInMemoryStoreTakesRowsWithoutAFile) {
  auto store = AppendOnlyStore::OpenInMemory(NotesLayout());
  store->Append({std::string("ann"), std::int64_t{1}, 0.0});
  store->Flush();
  EXPECT_FALSE(store->IsPersistent());
  // Rows count as committed here, unlike in a store that found no place for its file, where they
  // count as dropped.
  EXPECT_EQ(store->counts().committed, 1u);
  EXPECT_TRUE(fs::is_empty(temp.Path()));
}

}  // namespace
}  // namespace eng
