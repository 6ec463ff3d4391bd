/*
 * Starts the built game as a separate process and judges it from outside by exit status, printed
 * text and the files it leaves. RunBinary passes a command line to the shell and captures both
 * output streams. The tests prepare temporary folders with saves, game data or caches, run the
 * game for a fixed number of frames, and read its JSON state dump, its screenshot or the SQLite
 * store afterwards. They cover options, a missing display, stores that cannot be opened or
 * written, two caches kept between runs, and where the game data comes from. Status 0 is success,
 * 1 a window that cannot be opened, 2 refused input.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

struct Outcome {
  // Stays -1 when the process could not be started or did not exit normally, so it matches no
  // status a test expects.
  int status = -1;
  std::string out;
};

// Runs the real game binary with stderr folded into the captured output; `prefix` goes before it in the shell.
Outcome RunBinary(const std::string& arguments, const std::string& prefix = "") {
  Outcome outcome;
  // The prefix is glued on without a separator, so it has to bring its own: a trailing space after
  // environment settings or a wrapper command, or a semicolon after a shell command such as
  // ulimit.
  const std::string command = prefix + std::string(FR_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.out.append(buffer.data(), n);
  // The output has been read to its end by now, so the child cannot be stuck on a full pipe while
  // pclose waits for it.
  const int raw = ::pclose(pipe);
  // The exit code has a meaning only after a normal exit, hence the test before reading it.
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

TEST(BinaryTest, HelpPrintsUsageAndSucceeds) {
  const Outcome o = RunBinary("--help");
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("usage: flailrise"), std::string::npos);
}

TEST(BinaryTest, BadOptionPrintsOneLineAndExitsTwo) {
  const Outcome o = RunBinary("--headless --frames 3 --network sideways");
  EXPECT_EQ(o.status, 2);
  // Compares the whole output, so an extra line on either stream fails too.
  EXPECT_EQ(o.out, "flailrise: --network expects on, off or auto, got \"sideways\"\n");
}

TEST(BinaryTest, HeadlessSandboxRunIsDeterministic) {
  TempDir dir;
  const std::string common = "--headless --frames 240 --scene _sandbox --data-dir " + dir.File("data");
  // Both runs share one data directory, so the second also meets whatever store the first one
  // left; the dumps must be equal all the same.
  ASSERT_EQ(RunBinary(common + " --dump-state " + dir.File("a.json")).status, 0);
  ASSERT_EQ(RunBinary(common + " --dump-state " + dir.File("b.json")).status, 0);
  const auto a = nlohmann::json::parse(TempDir::Read(dir.File("a.json")));
  const auto b = nlohmann::json::parse(TempDir::Read(dir.File("b.json")));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a["scene"], "_sandbox");
  // Frames are numbered from 0, so the last of 240 is 239.
  EXPECT_EQ(a["frame"], 239);
  EXPECT_GT(a["active"]["sandbox_target"].get<int>(), 0);
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Moving on by one character counts overlapping matches as well: "aa" is found twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(BinaryTest, WithoutADisplayTheWindowedGameSaysSoOnceAndFails) {
  // The environment is a shell prefix ending in a space; the reason is the text expected after the
  // program's name.
  struct Case {
    const char* name;
    std::string environment;
    std::string reason;
  };
  const Case cases[] = {
      {"no display at all", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ",
       "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is usable) (try --headless)"},
      {"an X11 driver without a server", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ",
       "cannot open a window: x11 not available (try --headless)"},
      {"SDL's dummy driver asked for by name", "env SDL_VIDEODRIVER=dummy ",
       "cannot open a window: SDL_VIDEODRIVER asks for SDL's \"dummy\" video driver, which shows nothing (try "
       "--headless)"},
      {"SDL's offscreen driver asked for by name", "env SDL_VIDEODRIVER=offscreen ",
       "cannot open a window: SDL_VIDEODRIVER asks for SDL's \"offscreen\" video driver, which shows nothing (try "
       "--headless)"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs without --headless on purpose, so that the game tries to open a window under the case's
    // environment.
    const Outcome o = RunBinary("--frames 30 --scene _sandbox --data-dir " + dir.File("data"), c.environment);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.out.find("flailrise: " + c.reason + "\n"), std::string::npos) << o.out;
    // The full line is checked above; this makes sure the failure is not announced a second time
    // in other words.
    EXPECT_EQ(Count(o.out, "cannot open a window"), 1u) << o.out;
  }
}

// ---------------------------------------------------------------- a hostile data directory

// The progress a player brings: level 17, 123 diamonds, the first-run blocks done.
constexpr const char* kSavedProgress =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), "
    "value NOT NULL);"
    "INSERT INTO prefs VALUES('CurrentLevel', 'int', 17), ('Total_Diamonds', 'int', 123), "
    "('First_Time_Run', 'int', 1), ('First_Time_Run_vc3', 'int', 1), ('First_Time_Run_vc17', 'int', 1);";

// A failed ASSERT here leaves only this helper: the test is marked as failed, but the caller
// carries on.
void Sql(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK); }

// As the game leaves it (write-ahead log), or as an older tool might (rollback journal).
void SaveProgress(const std::filesystem::path& file, bool writeAheadLog = true) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // SQLite records write-ahead mode in the file itself, so the game finds the store in that mode
  // when it opens it.
  if (writeAheadLog) Sql(db, "PRAGMA journal_mode=WAL");
  Sql(db, kSavedProgress);
  // Closing the last connection folds the log into the main file and removes the side files, so
  // what remains is a single complete store.
  sqlite3_close(db);
}

// Reads one value straight from the file, not through the game. The value is returned as text, so
// the integer 17 comes back as "17", and an absent key gives an empty string.
std::string Stored(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  std::string value;
  // Copied into a string before the finalize below, which invalidates the pointer SQLite returned.
  if (sqlite3_step(statement) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

// Permissions stop a user other than root; as root the game is run as nobody.
std::string AsAnOrdinaryUser() { return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : ""; }

struct Said {
  std::string part;
  std::size_t times;  // a line on standard error is 1; one also on the console is 2
};

// One way the store can be spoiled, and what is expected of it. The make function runs once the
// data directory exists and before the game starts; the prefix decides under which user or limit
// the game runs.
struct HostileStoreCase {
  const char* name;
  std::function<void(const std::filesystem::path& data)> make;
  std::string prefix;
  Said said;
  bool savedProgress;  // the store held level 17 and 123 diamonds before the run
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter, which
// would otherwise appear as raw bytes.
void PrintTo(const HostileStoreCase& c, std::ostream* out) { *out << c.name; }

class HostileStoreTest : public ::testing::TestWithParam<HostileStoreCase> {};

TEST_P(HostileStoreTest, TheGameRunsSaysWhyOnceAndNeitherLosesNorHidesTheSavedProgress) {
  namespace fs = std::filesystem;
  const HostileStoreCase& c = GetParam();
  // Tries the prefix on a harmless command first. If the tool is not installed or the system
  // forbids it, the case is skipped, since a failure would say nothing about the game.
  if (!c.prefix.empty() && std::system((c.prefix + "true").c_str()) != 0) {
    GTEST_SKIP() << "cannot run the game under \"" << c.prefix << "\" here";
  }
  TempDir dir;
  const fs::path data = dir.path() / "data";
  const fs::path out = dir.path() / "out";
  // The game data is copied beside the store: the other user may not be able to read the checkout.
  const fs::path content = dir.path() / "content";
  fs::create_directories(data);
  fs::create_directories(out);
  fs::create_directories(content);
  for (const char* file : {"levels.json", "endless.json", "config.json"}) {
    fs::copy_file(fs::path(FR_SOURCE_DIR) / "data" / file, content / file);
  }
  // The game may run as a different user than the test, so it needs to get through the temporary
  // folder, read the copied content and write its dump into the output folder.
  fs::permissions(dir.path(), fs::perms::all);
  fs::permissions(out, fs::perms::all);
  fs::permissions(content, fs::perms::all);
  // Runs last, because a case may set modes of its own on the data directory that must still be in
  // force when the game starts.
  c.make(data);

  const Outcome o = RunBinary("--headless --frames 30 --scene _sandbox --data-dir " + data.string() + " --content " +
                                  content.string() + " --dump-state " + (out / "dump.json").string(),
                              c.prefix);

  // ReadOnlyDirectory has taken the write permission away. It is given back before the store is
  // read below, as SQLite may have to create side files next to a write-ahead store even for
  // reading.
  fs::permissions(data, fs::perms::owner_all);
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_EQ(Count(o.out, c.said.part), c.said.times) << o.out;
  // The cases that put a FIFO or a directory in place of the store had no progress to begin with,
  // so there is nothing to compare.
  if (!c.savedProgress) return;
  const auto dump = nlohmann::json::parse(TempDir::Read((out / "dump.json").string()));
  // Two separate promises are checked: the dump shows what the player sees in the game, and Stored
  // shows what is still on disk afterwards.
  EXPECT_EQ(dump["prefs"]["CurrentLevel"], 17) << "shown";
  EXPECT_EQ(dump["prefs"]["Total_Diamonds"], 123) << "shown";
  EXPECT_EQ(Stored(data / "prefs.sqlite", "CurrentLevel"), "17") << "kept";
  EXPECT_EQ(Stored(data / "prefs.sqlite", "Total_Diamonds"), "123") << "kept";
}

// Shared by the cases where the store can be read but not written, and by the locked store below.
const std::string kNotSaved = "progress will not be saved this session until it can be; the saved progress is shown";

// Where something is moved out of the way, the game can go on saving and says so once. Where
// writing is impossible the message is expected twice, on the console and on standard error. The
// last argument builds test names from the case names, so those may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileStoreTest,
    ::testing::Values(
        HostileStoreCase{"FifoForTheStore",
                         [](const std::filesystem::path& data) { mkfifo((data / "prefs.sqlite").c_str(), 0600); },
                         "",
                         {"could not be read (it is a FIFO, not a file); moved it to", 1},
                         false},
        HostileStoreCase{
            "DirectoryForTheStore",
            [](const std::filesystem::path& data) { std::filesystem::create_directory(data / "prefs.sqlite"); },
            "",
            {"could not be read (it is a directory, not a file); moved it to", 1},
            false},
        HostileStoreCase{"FifoBesideTheStore",
                         [](const std::filesystem::path& data) {
                           SaveProgress(data / "prefs.sqlite");
                           // SaveProgress has closed the store and SQLite has removed its own log
                           // file, so the name is free for the FIFO.
                           mkfifo((data / "prefs.sqlite-wal").c_str(), 0600);
                         },
                         "",
                         {"prefs.sqlite-wal was a FIFO; moved it to", 1},
                         true},
        HostileStoreCase{"ReadOnlyStore",
                         [](const std::filesystem::path& data) {
                           SaveProgress(data / "prefs.sqlite");
                           // The directory stays writable for everyone, which leaves the file's
                           // own mode as the sole obstacle.
                           std::filesystem::permissions(data, std::filesystem::perms::all);
                           std::filesystem::permissions(data / "prefs.sqlite", std::filesystem::perms::owner_read |
                                                                                   std::filesystem::perms::group_read |
                                                                                   std::filesystem::perms::others_read);
                         },
                         AsAnOrdinaryUser(),
                         {"(the file is read-only); " + kNotSaved, 2},
                         true},
        HostileStoreCase{"ReadOnlyDirectory",
                         [](const std::filesystem::path& data) {
                           SaveProgress(data / "prefs.sqlite");
                           // The reverse of the case before: the file may be written, but no side
                           // file can be created in its directory, which write-ahead mode depends
                           // on.
                           std::filesystem::permissions(data / "prefs.sqlite", std::filesystem::perms::all);
                           std::filesystem::permissions(
                               data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                         std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
                         },
                         AsAnOrdinaryUser(),
                         {kNotSaved, 2},
                         true},
        HostileStoreCase{"FileSizeLimit",
                         [](const std::filesystem::path& data) { SaveProgress(data / "prefs.sqlite"); },
                         "ulimit -f 8; ",
                         {kNotSaved, 2},
                         true}),
    [](const ::testing::TestParamInfo<HostileStoreCase>& param) { return std::string(param.param.name); });

TEST(HostileStoreTest, AStoreLockedByAnotherCopyOfTheGameIsShownAndKept) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  // Under an exclusive lock a rollback-journal file cannot even be read.
  SaveProgress(data / "prefs.sqlite", false);
  // The test process plays the other copy: it holds the lock through this connection for as long
  // as the game runs.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.sqlite").c_str(), &other), SQLITE_OK);
  Sql(other, "BEGIN EXCLUSIVE");

  const Outcome o = RunBinary("--headless --frames 30 --scene _sandbox --data-dir " + data.string() + " --dump-state " +
                              dir.File("dump.json"));

  // The lock must be released before Stored opens the file, or that read would be refused as well.
  Sql(other, "ROLLBACK");
  sqlite3_close(other);
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_EQ(Count(o.out, "(database is locked); " + kNotSaved), 2u) << "console and standard error:\n" << o.out;
  const auto dump = nlohmann::json::parse(TempDir::Read(dir.File("dump.json")));
  EXPECT_EQ(dump["prefs"]["CurrentLevel"], 17);
  EXPECT_EQ(dump["prefs"]["Total_Diamonds"], 123);
  EXPECT_EQ(Stored(data / "prefs.sqlite", "CurrentLevel"), "17");
}

// A start keeps the level table in the content cache and reads it from there the next time, with the same run as
// a result; a damaged entry is made again, and a broken levels.json is refused with the same line either way.
TEST(BinaryTest, TheLevelTableIsKeptBetweenRunsAndABrokenTableIsRefusedAsEver) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path content = dir.path() / "content";
  fs::create_directories(content);
  for (const char* file : {"levels.json", "endless.json", "config.json"}) {
    fs::copy_file(fs::path(FR_SOURCE_DIR) / "data" / file, content / file);
  }
  const fs::path entry = dir.path() / "cache" / "flailrise" / "levels.bin";
  const std::string withCache = "XDG_CACHE_HOME=" + dir.File("cache") + " ";
  // Every run starts without saves, so progress left by an earlier one cannot make the dumps
  // differ; the cache folder is left alone. The prefix sets the cache location for that one
  // process.
  const auto play = [&](const std::string& dump, const std::string& prefix) {
    fs::remove_all(dir.path() / "saves");
    return RunBinary("--headless --level 3 --frames 60 --data-dir " + dir.File("saves") + " --content " +
                         content.string() + " --dump-state " + dir.File(dump),
                     prefix);
  };

  ASSERT_EQ(play("parsed.json", withCache).status, 0);
  ASSERT_TRUE(fs::exists(entry));
  // The size of an intact entry, used further down to tell that a damaged one has been written
  // anew.
  const std::uintmax_t size = fs::file_size(entry);
  ASSERT_EQ(play("kept.json", withCache).status, 0);
  // Compared as raw text: a level table taken from the cache has to give the same dump as a parsed
  // one.
  EXPECT_EQ(TempDir::Read(dir.File("parsed.json")), TempDir::Read(dir.File("kept.json")));
  // Cutting the file in half stands for a write that was interrupted. The next start must notice
  // it and still give the same run.
  fs::resize_file(entry, size / 2);
  ASSERT_EQ(play("rebuilt.json", withCache).status, 0);
  EXPECT_EQ(fs::file_size(entry), size) << "made again";
  EXPECT_EQ(TempDir::Read(dir.File("parsed.json")), TempDir::Read(dir.File("rebuilt.json")));

  std::string table = TempDir::Read((content / "levels.json").string());
  const std::string field = "\"powerIncrease_SR\": ";
  // The digits go directly in front of the existing number, so a 5, for example, becomes 10005.
  // The file stays valid JSON while the value leaves the range of 0 to 40. The first match is
  // changed, which is why the message names level 1.
  table.insert(table.find(field) + field.size(), "1000");
  // The temporary stream is flushed and closed at the end of this statement, before the game reads
  // the file.
  std::ofstream(content / "levels.json", std::ios::trunc) << table;
  // The cache still holds an entry for the table as it was before the change. It must not hide the
  // broken file, so this run and one with an empty cache have to fail with identical output and
  // status.
  const Outcome warm = play("refused.json", withCache);
  const Outcome cold = play("refused.json", "XDG_CACHE_HOME=" + dir.File("empty-cache") + " ");
  EXPECT_EQ(warm.status, 2);
  EXPECT_NE(warm.out.find("levels.json: level 1: powerIncrease_SR: expected an integer from 0 to 40"),
            std::string::npos)
      << warm.out;
  EXPECT_EQ(warm.out, cold.out);
  EXPECT_EQ(warm.status, cold.status);
}

// A start from an empty content cache synthesises the sound effects and keeps them; the starts after read them
// back, and one whose entry was damaged makes it again. Every start plays and pictures the level alike.
TEST(BinaryTest, TheSoundEffectsAreKeptBetweenRunsAndEveryStartPlaysAlike) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path entry = dir.path() / "cache" / "flailrise" / "gameSounds.f32";
  const auto play = [&](const std::string& name) {
    // Saves are removed before each run while the cache stays, so the cache is the one thing that
    // differs between the starts.
    fs::remove_all(dir.path() / "saves");
    return RunBinary("--headless --level 2 --frames 120 --script " + std::string(FR_SOURCE_DIR) +
                         "/tools/scripts/steer_in_level.txt --data-dir " + dir.File("saves") + " --dump-state " +
                         dir.File(name + ".json") + " --screenshot " + dir.File(name + ".png"),
                     "XDG_CACHE_HOME=" + dir.File("cache") + " ");
  };
  // The dump covers the game state and the screenshot the picture; both have to match byte for
  // byte.
  const auto same = [&](const std::string& first, const std::string& second) {
    return TempDir::Read(dir.File(first + ".json")) == TempDir::Read(dir.File(second + ".json")) &&
           TempDir::Read(dir.File(first + ".png")) == TempDir::Read(dir.File(second + ".png"));
  };

  ASSERT_EQ(play("cold").status, 0);
  ASSERT_TRUE(fs::exists(entry)) << "kept";
  const std::uintmax_t size = fs::file_size(entry);
  ASSERT_EQ(play("warm").status, 0);
  EXPECT_TRUE(same("cold", "warm"));
  // Half an entry again: the game has to replace it with one of full size, and the damage must not
  // show in the run.
  fs::resize_file(entry, size / 2);
  ASSERT_EQ(play("damaged").status, 0);
  EXPECT_EQ(fs::file_size(entry), size) << "made again";
  EXPECT_TRUE(same("cold", "damaged"));
}

TEST(BinaryTest, VersionPrintsTheProjectVersion) {
  const Outcome o = RunBinary("--version");
  EXPECT_EQ(o.status, 0);
  // FR_VERSION comes from the build, so the printed version is checked against the project's own
  // setting.
  EXPECT_EQ(o.out, std::string("flailrise ") + FR_VERSION + "\n");
}

// The game's data folder named on the command line or in FLAILRISE_CONTENT is used,
// and one that holds no data is named in the error.
TEST(BinaryTest, GameDataFolderComesFromTheOptionOrTheVariable) {
  TempDir dir;
  const std::string run = "--headless --frames 2 --scene _sandbox --data-dir " + dir.File("saves");
  const std::string data = std::string(FR_SOURCE_DIR) + "/data";
  EXPECT_EQ(RunBinary(run + " --content " + data).status, 0);
  // This folder is never created. The message must name both the path and the option it came from,
  // so that the user knows which setting to correct.
  const Outcome wrongOption = RunBinary(run + " --content " + dir.File("nothing"));
  EXPECT_EQ(wrongOption.status, 2);
  EXPECT_NE(wrongOption.out.find(dir.File("nothing") + " (--content)"), std::string::npos) << wrongOption.out;

  // Set in the test process, because the shell and the game inherit its environment.
  ASSERT_EQ(::setenv("FLAILRISE_CONTENT", dir.File("elsewhere").c_str(), 1), 0);
  const Outcome wrongVariable = RunBinary(run);
  // With the variable still pointing to a missing folder, success shows that the option takes
  // precedence. Both runs finish before the variable is removed, and it is removed before the
  // checks so that later tests do not inherit it.
  const Outcome optionWins = RunBinary(run + " --content " + data);
  ::unsetenv("FLAILRISE_CONTENT");
  EXPECT_EQ(wrongVariable.status, 2);
  EXPECT_NE(wrongVariable.out.find(dir.File("elsewhere") + " (FLAILRISE_CONTENT)"), std::string::npos)
      << wrongVariable.out;
  EXPECT_EQ(optionWins.status, 0) << optionWins.out;
}

}  // namespace
