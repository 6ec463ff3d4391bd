/*
 * Runs ContentCache against real files in a temporary directory: reuse of an entry by key and
 * version, damaged files, directories that cannot be used, the wide hash and the default location.
 * The fixture passes a generator that raises a counter, so a test can tell a stored answer from a
 * rebuilt one by how far the counter moved. Damage is done behind the cache's back, by reading the
 * stored file, altering its bytes and writing them again. The hash and directory tests need no
 * fixture; the directory test changes environment variables and has to put them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/ContentCache.h"
#include "tests/engine/platform/PlatformTempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::vector<std::byte> Bytes(std::string_view text) {
  std::vector<std::byte> bytes;
  for (char c : text) bytes.push_back(static_cast<std::byte>(c));
  return bytes;
}

class ContentCacheTest : public testing::Test {
 protected:
  // Makes the entry, counting how often the generator really ran.
  std::vector<std::byte> LoadOrMake(const ContentCache& cache, std::uint64_t key, std::string_view made = "made") {
    // The entry name is fixed, so calls differ only in cache, key and offered content. `made`
    // shows up in the result only if the generator ran.
    return cache.LoadOrMake("tune.pcm", key, [&] {
      ++makes_;
      return Bytes(made);
    });
  }

  std::vector<char> FileBytes() const {
    std::ifstream in(cache_.PathOf("tune.pcm"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteFile(const std::vector<char>& bytes) const {
    std::ofstream out(cache_.PathOf("tune.pcm"), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Must stay above cache_: members are built in declaration order, and cache_ takes its path from
  // dir_.
  platform_test::PlatformTempDir dir_;
  ContentCache cache_{dir_.Path() / "cache", "1.0.0"};
  int makes_ = 0;
};

TEST_F(ContentCacheTest, AnEntryIsMadeOnceAndThenReadBackForTheSameKeyAndVersion) {
  EXPECT_EQ(LoadOrMake(cache_, 7), Bytes("made"));
  EXPECT_EQ(makes_, 1);
  // Offers different content under the same key, so a needless rebuild would show in the bytes as
  // well as in the counter.
  EXPECT_EQ(LoadOrMake(cache_, 7, "other"), Bytes("made")) << "kept, not made again";
  EXPECT_EQ(makes_, 1);
  // A second object on the same directory has no entry of its own yet, so the hit has to come from
  // the file.
  EXPECT_EQ(ContentCache(dir_.Path() / "cache", "1.0.0").Load("tune.pcm", 7), Bytes("made")) << "a later run";
  std::vector<std::string> files;
  for (const auto& file : fs::directory_iterator(dir_.Path() / "cache")) files.push_back(file.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{"tune.pcm"}) << "no temporary file left behind";
}

TEST_F(ContentCacheTest, AnEntryOfOtherInputsOrAnotherVersionIsRebuiltNotUsed) {
  LoadOrMake(cache_, 7);
  // Key 8 goes to the same file name as key 7, and one name holds one entry, so key 7 is gone
  // afterwards.
  EXPECT_EQ(LoadOrMake(cache_, 8, "new inputs"), Bytes("new inputs"));
  EXPECT_EQ(makes_, 2);
  EXPECT_FALSE(cache_.Load("tune.pcm", 7)) << "replaced by the rebuilt entry";
  // Same directory and key as the stored entry; only the version string differs, and that alone
  // must make it a miss.
  const ContentCache nextVersion(dir_.Path() / "cache", "1.0.1");
  EXPECT_FALSE(nextVersion.Load("tune.pcm", 8));
  EXPECT_EQ(LoadOrMake(nextVersion, 8, "next version"), Bytes("next version"));
  EXPECT_EQ(makes_, 3);
}

TEST_F(ContentCacheTest, ATruncatedAlteredOrForeignFileIsRebuiltNotUsed) {
  struct Damage {
    const char* what;
    std::function<std::vector<char>(std::vector<char>)> apply;
  };
  // The cuts take two bytes off the end or keep the first ten, so the stored file must have at
  // least ten. The last case keeps the length and replaces the bytes with 'z', so the size alone
  // cannot give it away.
  const std::vector<Damage> damages{
      {"cut inside the bytes", [](std::vector<char> b) { return std::vector<char>(b.begin(), b.end() - 2); }},
      {"cut inside the header", [](std::vector<char> b) { return std::vector<char>(b.begin(), b.begin() + 10); }},
      {"empty", [](std::vector<char>) { return std::vector<char>{}; }},
      {"a byte of the content changed",
       [](std::vector<char> b) {
         // Flips one bit and leaves the length alone, so a check of the size would miss it.
         b.back() = static_cast<char>(b.back() ^ 0x20);
         return b;
       }},
      {"bytes added at the end",
       [](std::vector<char> b) {
         b.push_back('x');
         return b;
       }},
      {"another kind of file", [](std::vector<char> b) { return std::vector<char>(b.size(), 'z'); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // Puts a good entry in place before each damage. The first pass makes it (makes_ goes from 0
    // to 1); later passes find the one rebuilt by the pass before, which is why the count is taken
    // only after this call.
    LoadOrMake(cache_, 7);
    const int before = makes_;
    WriteFile(damage.apply(FileBytes()));
    // Has to come before LoadOrMake, which replaces the damaged file.
    EXPECT_FALSE(cache_.Load("tune.pcm", 7));
    EXPECT_EQ(LoadOrMake(cache_, 7), Bytes("made"));
    EXPECT_EQ(makes_, before + 1);
    EXPECT_EQ(cache_.Load("tune.pcm", 7), Bytes("made")) << "the rebuilt entry is good again";
  }
}

TEST_F(ContentCacheTest, WithoutAUsableDirectoryEntriesAreMadeEveryTimeAndNothingEscapesIt) {
  // An empty path stands for no cache directory: both calls below run the generator, so the count
  // reaches 2.
  const ContentCache none({}, "1.0.0");
  EXPECT_EQ(LoadOrMake(none, 7), Bytes("made"));
  EXPECT_EQ(LoadOrMake(none, 7), Bytes("made"));
  EXPECT_EQ(makes_, 2);
  // A file where the directory should be.
  std::ofstream(dir_.Path() / "blocked") << "x";
  const ContentCache blocked(dir_.Path() / "blocked", "1.0.0");
  // Store reports the failure, while LoadOrMake still hands back the generated bytes.
  EXPECT_FALSE(blocked.Store("tune.pcm", 7, Bytes("made")));
  EXPECT_EQ(LoadOrMake(blocked, 7), Bytes("made"));
  // A FIFO in an entry's place is not read.
  fs::create_directories(cache_.directory());
  // Opening a FIFO for reading normally waits for a writer, and there is none here, so a Load that
  // simply opened it would hang the test.
  ASSERT_EQ(mkfifo(cache_.PathOf("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(cache_.Load("fifo", 7));
  // None of these is a plain file name. "../outside" would resolve to a file beside the cache
  // directory, which is the place checked after the loop.
  for (const char* name : {"../outside", "a/b", "", ".."}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(cache_.Store(name, 7, Bytes("made")));
  }
  EXPECT_FALSE(fs::exists(dir_.Path() / "outside"));
}

// Every byte counts, in the four lanes and in the tail after the last whole block, and so do the length and the
// seed; zero bytes are not the same as no bytes.
TEST(ContentCacheHashTest, TheWideHashChangesWithEveryByteTheLengthAndTheSeed) {
  std::string text(1000, 'a');
  // Steps through the alphabet by 7: 'a', 'h', 'o', 'v', then 28 % 26 = 2 gives 'c'. Neighbouring
  // bytes differ, and the pattern repeats after 26.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + (i * 7) % 26);
  const std::uint64_t whole = ContentCache::HashWide(text);
  // A copy lives at another address, so the hash must depend on the content alone.
  EXPECT_EQ(ContentCache::HashWide(std::string(text)), whole);
  // The offsets sit on edges. With four lanes of 8 bytes a block is 32 bytes, and 1000 = 31 * 32 +
  // 8: 991 is the last byte of the last whole block and 999 the last byte of the tail.
  for (std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{31}, std::size_t{32},
                         std::size_t{500}, std::size_t{991}, std::size_t{999}}) {
    SCOPED_TRACE(at);
    std::string changed = text;
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    EXPECT_NE(ContentCache::HashWide(changed), whole);
  }
  EXPECT_NE(ContentCache::HashWide(text.substr(0, 999)), whole);
  EXPECT_NE(ContentCache::HashWide(text, 1), whole);
  // Inputs of zeros differ only in length, here one block against two, and below three tail bytes
  // against none.
  EXPECT_NE(ContentCache::HashWide(std::string(32, '\0')), ContentCache::HashWide(std::string(64, '\0')));
  EXPECT_NE(ContentCache::HashWide(std::string(3, '\0')), ContentCache::HashWide(""));
}

TEST(ContentCacheDirectoryTest, FollowsXdgCacheHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_CACHE_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate what getenv returned. The old pointers are
  // used later only to tell unset from set.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
  setenv("HOME", "/tmp/home", 1);
  EXPECT_EQ(ContentCache::DefaultDirectory(), fs::path("/tmp/xdg-cache/flailrise"));
  // An empty variable counts as unset, so the lookup moves on to HOME.
  setenv("XDG_CACHE_HOME", "", 1);
  EXPECT_EQ(ContentCache::DefaultDirectory(), fs::path("/tmp/home/.cache/flailrise"));
  unsetenv("HOME");
  EXPECT_EQ(ContentCache::DefaultDirectory(), fs::path());
  // The environment belongs to the whole process, so later tests would see the changes. A variable
  // that was unset is unset again, not left as an empty string.
  if (oldXdg)
    setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
}  // namespace eng
