/*
 * Checks the binary form of the level table and the cache entry built from it. Encode and Decode
 * must carry the whole table there and back, Decode must refuse bytes that hold no valid table,
 * and KeyOf ties an entry to the exact JSON text. With a cache, LoadFile uses an entry kept under
 * the text's key; when there is none that decodes, it parses the text and stores the result anew.
 * The cache tests plant entries by hand and watch which table comes back.
 */
#include "game/levels/LevelDataCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/ContentCache.h"
#include "game/levels/LevelDataLoader.h"
#include "game/levels/LevelPickupPools.h"
#include "tests/support/TempDir.h"

namespace {

using game::LevelData;
using game::LevelDataCache;
using game::LevelDataLoader;

// Parsed once and kept for the whole run, so tests share it as a constant and copy it before
// changing anything. A table that does not load throws the loader's own message.
const LevelData& GameTable() {
  static const LevelData table = [] {
    LevelDataLoader::Result result = LevelDataLoader::LoadFile(LevelDataLoader::DefaultPath());
    if (!result.levelData) throw std::runtime_error(result.error);
    return std::move(*result.levelData);
  }();
  return table;
}

std::string GameTableText() { return testing_support::TempDir::Read(LevelDataLoader::DefaultPath()); }

TEST(LevelDataCacheTest, EveryLevelOfTheGameReadsBackAsTheJsonRecords) {
  const std::optional<LevelData> decoded = LevelDataCache::Decode(LevelDataCache::Encode(GameTable()));
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->levelNumber.size(), static_cast<std::size_t>(LevelData::kLevelCount));
  for (int level = 1; level <= LevelData::kLevelCount; ++level) {
    // Compared level by level, so a failure names the level that did not survive.
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_TRUE(decoded->Level(level) == GameTable().Level(level));
  }
}

TEST(LevelDataCacheTest, BytesNoValidTableHoldsAreRefused) {
  // Each case sets one of the two functions and leaves the other null. damageTable spoils the
  // values before encoding, which gives complete bytes with forbidden content; damageBytes spoils
  // the encoded bytes themselves.
  struct Case {
    const char* what;
    std::function<void(std::vector<std::byte>&)> damageBytes;
    std::function<void(LevelData&)> damageTable;
  };
  const auto firstWave = [](LevelData& t) -> game::Waves& { return t.levelNumber[0].numberOfWaves[0]; };
  const std::vector<Case> cases{
      {"cut short by a byte", [](std::vector<std::byte>& b) { b.pop_back(); }, nullptr},
      {"cut in half", [](std::vector<std::byte>& b) { b.resize(b.size() / 2); }, nullptr},
      {"empty", [](std::vector<std::byte>& b) { b.clear(); }, nullptr},
      {"a byte after the table", [](std::vector<std::byte>& b) { b.push_back(std::byte{0}); }, nullptr},
      {"one level short", nullptr, [](LevelData& t) { t.levelNumber.pop_back(); }},
      {"a level with three waves", nullptr, [](LevelData& t) { t.levelNumber[5].numberOfWaves.resize(3); }},
      {"more enemies than the pool", nullptr,
       [&](LevelData& t) { firstWave(t).numberOfEnemies.resize(game::LevelPickupPools::kEnemies + 1); }},
      {"an enemy kind beyond the names", nullptr,
       [&](LevelData& t) {
         // Resizing to 1 makes sure there is an enemy to spoil, whatever the game's table lists in
         // this wave.
         firstWave(t).numberOfEnemies.resize(1);
         firstWave(t).numberOfEnemies[0].npcType = static_cast<game::NPCType>(99);
       }},
      {"a chain size of 0", nullptr,
       [&](LevelData& t) {
         firstWave(t).numberOfEnemies.resize(1);
         firstWave(t).numberOfEnemies[0].npcSize = 0;
       }},
      {"a boss beyond the boss scene's", nullptr,
       [](LevelData& t) { t.levelNumber[9].bossProperties.bossType = game::BossProperties::kBossKindCount + 1; }},
      {"a speed that is not a number", nullptr,
       [](LevelData& t) { t.levelNumber[2].levelRiseUpSpeed = std::numeric_limits<float>::quiet_NaN(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelData table = GameTable();
    if (c.damageTable) c.damageTable(table);
    std::vector<std::byte> bytes = LevelDataCache::Encode(table);
    if (c.damageBytes) c.damageBytes(bytes);
    EXPECT_FALSE(LevelDataCache::Decode(bytes).has_value());
  }
}

TEST(LevelDataCacheTest, TheKeyFollowsEveryByteOfTheText) {
  const std::string text = GameTableText();
  std::string changed = text;
  // Swapping one character in the middle, to `2` if it was `1` and to `1` otherwise, is certain to
  // change the text while keeping its length, so the key cannot rest on the length alone.
  changed[changed.size() / 2] = changed[changed.size() / 2] == '1' ? '2' : '1';
  EXPECT_EQ(LevelDataCache::KeyOf(text), LevelDataCache::KeyOf(std::string(text)));
  EXPECT_NE(LevelDataCache::KeyOf(text), LevelDataCache::KeyOf(changed));
  EXPECT_NE(LevelDataCache::KeyOf(text), LevelDataCache::KeyOf(text + " "));
}

class CachedLevelTableTest : public testing::Test {
 protected:
  std::filesystem::path EntryPath() const { return cache_.PathOf(LevelDataCache::kEntryName); }
  std::uint64_t GameKey() const { return LevelDataCache::KeyOf(GameTableText()); }
  LevelDataLoader::Result Load() const { return LevelDataLoader::LoadFile(LevelDataLoader::DefaultPath(), cache_); }
  // A valid table that differs from the game's, to tell an entry that was used from a fresh parse.
  static LevelData OtherTable() {
    LevelData table = GameTable();
    table.levelNumber[0].levelRiseUpSpeed = 0.25f;
    return table;
  }
  void ExpectTheGameTableIsKept() const {
    // Loading under the game's key proves that the entry is filed for this text; decoding it
    // proves that its bytes are usable.
    const std::optional<std::vector<std::byte>> kept = cache_.Load(LevelDataCache::kEntryName, GameKey());
    ASSERT_TRUE(kept.has_value());
    const std::optional<LevelData> table = LevelDataCache::Decode(*kept);
    ASSERT_TRUE(table.has_value());
    EXPECT_TRUE(*table == GameTable());
  }

  testing_support::TempDir dir_;
  // Declared after dir_, because its path is taken from dir_ and members are initialised in order
  // of declaration.
  eng::ContentCache cache_{dir_.path() / "cache", "1.0.0"};
};

TEST_F(CachedLevelTableTest, AParsedTableIsKeptAndTheNextLoadReadsTheEntry) {
  const LevelDataLoader::Result first = Load();
  ASSERT_TRUE(first.levelData.has_value()) << first.error;
  EXPECT_TRUE(*first.levelData == GameTable());
  ExpectTheGameTableIsKept();

  // A different but valid table is planted under the right key. Were the text parsed again, the
  // second load would return the game's table.
  ASSERT_TRUE(cache_.Store(LevelDataCache::kEntryName, GameKey(), LevelDataCache::Encode(OtherTable())));
  const LevelDataLoader::Result second = Load();
  ASSERT_TRUE(second.levelData.has_value());
  EXPECT_TRUE(*second.levelData == OtherTable()) << "the entry, not a new parse";
}

TEST_F(CachedLevelTableTest, AnEntryOfAnotherTextOrDamagedIsRebuiltNotUsed) {
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const auto writeFile = [](const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  const auto fileBytes = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  const std::vector<Case> cases{
      {"kept for another text",
       [this] {
         // Stored whole but one key off, so just the key tells that it belongs to another text.
         cache_.Store(LevelDataCache::kEntryName, GameKey() + 1, LevelDataCache::Encode(OtherTable()));
       }},
      {"truncated",
       [&, this] {
         cache_.Store(LevelDataCache::kEntryName, GameKey(), LevelDataCache::Encode(OtherTable()));
         std::vector<char> bytes = fileBytes(EntryPath());
         bytes.resize(bytes.size() - 7);
         writeFile(EntryPath(), bytes);
       }},
      {"a byte altered",
       [&, this] {
         cache_.Store(LevelDataCache::kEntryName, GameKey(), LevelDataCache::Encode(OtherTable()));
         std::vector<char> bytes = fileBytes(EntryPath());
         // Flipping a bit with XOR changes the byte whatever its value was.
         bytes[bytes.size() - 3] = static_cast<char>(bytes[bytes.size() - 3] ^ 0x10);
         writeFile(EntryPath(), bytes);
       }},
      {"whole but not a table",
       [this] {
         // This entry is intact and under the right key, so the refusal has to come from decoding
         // it.
         cache_.Store(LevelDataCache::kEntryName, GameKey(), std::vector<std::byte>(64, std::byte{7}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left a rebuilt entry, which must not stand in if planting fails.
    std::filesystem::remove(EntryPath());
    c.plant();
    const LevelDataLoader::Result result = Load();
    ASSERT_TRUE(result.levelData.has_value()) << result.error;
    EXPECT_TRUE(*result.levelData == GameTable());
    ExpectTheGameTableIsKept();
  }
}

TEST_F(CachedLevelTableTest, ABrokenTableGivesTheSameErrorAndLeavesNoEntry) {
  std::string text = GameTableText();
  const std::string field = "\"powerIncrease_SR\": ";
  const std::size_t at = text.find(field);
  ASSERT_NE(at, std::string::npos);
  // The digits go in front of the existing value, so a 1 becomes 10001, far above this field's
  // limit of 40, and the text stays valid JSON.
  text.insert(at + field.size(), "1000");
  const std::string path = dir_.Write("levels.json", text);

  const LevelDataLoader::Result plain = LevelDataLoader::LoadFile(path);
  const LevelDataLoader::Result cached = LevelDataLoader::LoadFile(path, cache_);
  ASSERT_FALSE(plain.error.empty());
  EXPECT_EQ(cached.error, plain.error);
  EXPECT_FALSE(cached.levelData.has_value());
  // A failed load must store nothing, or a later load could find an entry for the broken table.
  EXPECT_FALSE(std::filesystem::exists(EntryPath()));
  const std::string missing = dir_.File("absent.json");
  EXPECT_EQ(LevelDataLoader::LoadFile(missing, cache_).error, missing + ": no such file");
}

}  // namespace
