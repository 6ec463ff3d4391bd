/*
 * Checks the typed preference layer against an in-memory store. The static_asserts settle at
 * compile time which value types a key accepts and that keys cannot be built here. The tests then
 * work from both sides: they write to the store under literal names and read through Prefs, or
 * write through Prefs and look at the store, so a renamed key or a changed kind fails. The rest
 * covers stored values out of range, with the diagnostic lines they cause, and a run without a
 * store service.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Statics.h"
#include "game/foundation/Prefs.h"
#include "game/levels/LevelData.h"
#include "tests/game/foundation/PrefsFixture.h"

namespace {

// Keeps the order of the log, so a test can compare the whole list; an empty result means nothing
// was reported.
std::vector<std::string> Diagnostics() {
  std::vector<std::string> lines;
  for (const auto& entry : eng::Log::Captured()) {
    if (entry.channel == eng::Log::Channel::Diagnostic) lines.push_back(entry.text);
  }
  return lines;
}

using game::FloatKey;
using game::IntKey;
using game::Prefs;
using game::StringKey;
using K = game::PrefKeys;
using testing_support::PrefsTest;

// Asks whether the call would compile. A key and value with no matching Set give false instead of
// a build error, which lets the refusals below be asserted.
template <class Key, class V>
concept Settable = requires(const Key& key, V value) {
  Prefs::Set(key, value);
};

// A key takes values of its own kind only, and only the catalogue makes keys.
static_assert(Settable<IntKey, int>);
// Plain C++ converts float and bool to int silently, so an ordinary int parameter would let both
// of these through.
static_assert(!Settable<IntKey, float>);
static_assert(!Settable<IntKey, bool>);
static_assert(!Settable<IntKey, const char*>);
static_assert(Settable<FloatKey, float>);
static_assert(!Settable<FloatKey, int>);
// An unsuffixed literal such as 0.5 is a double, so callers must write 0.5f.
static_assert(!Settable<FloatKey, double>);
static_assert(Settable<StringKey, const char*>);
static_assert(Settable<StringKey, std::string>);
static_assert(!Settable<StringKey, int>);
static_assert(std::is_same_v<decltype(Prefs::Get(K::kCurrentLevel)), int>);
static_assert(std::is_same_v<decltype(Prefs::Get(K::kSoundVolume)), float>);
static_assert(std::is_same_v<decltype(Prefs::Get(K::kPlayerName)), std::string>);
// is_constructible judges from outside the class, so a private constructor counts as none.
static_assert(!std::is_constructible_v<IntKey, std::string_view, int>);
static_assert(!std::is_constructible_v<FloatKey, std::string_view, float>);
static_assert(!std::is_constructible_v<StringKey, std::string_view, std::string_view>);
// The key catalogue and the level data each name a level count; the build stops if the two differ.
static_assert(K::kLevelCount == game::LevelData::kLevelCount);

struct IntRow {
  IntKey key;
  const char* name;
  int readDefault;
};

// The key strings and read defaults of the preference table.
const std::vector<IntRow> kIntRows = {
    {K::kFirstTimeRun, "First_Time_Run", 0},
    {K::kFirstTimeRunVc3, "First_Time_Run_vc3", 0},
    {K::kFirstTimeRunVc17, "First_Time_Run_vc17", 0},
    {K::kCurrentLevel, "CurrentLevel", 0},
    {K::kEndlessMode, "ENDLESS_MODE", 0},
    {K::kUserControl, "USER_CONTROL", 0},
    {K::kControlSensitivity, "ControlSensitivity", 3},
    {K::kCanVibrate, "CanVibrate", 0},
    {K::kPlayerGender, "Player_Gender", 0},
    {K::kGenderInput, "GENDER_INPUT", 0},
    {K::kTotalDiamonds, "Total_Diamonds", 0},
    {K::kCurrentPlayerBallTex, "CURRENT_PLAYER_BALL_TEX", 0},
    {K::kCurrentPlayerChainTex, "CURRENT_PLAYER_CHAIN_TEX", 0},
    {K::kUnlockLevel, "unlockLevel", 0},
    {K::kPlayerBestScore, "PlayerBestScore", 0},
    {K::kPlayerBestScoreEndless, "PlayerBestScore_Endless", 0},
    {K::kTotalScoreBefBossLevel, "TotalScoreBefBossLevel", 0},
    {K::kRewardedAdCallingPoint, "RewardedAdCallingPoint", 0},
    {K::kOneTimeCheck, "OneTimeCheck", 0},
    {K::kCanUseFirebase, "CAN_USE_FIREBASE", 0},
    {K::kCurrentBg, "current_bg", 0},
    {K::kComingFromLoading, "coming_from_loading", 0},
    {K::BallLocked(0), "Ball_0_Locked", 0},
    {K::BallLocked(9), "Ball_9_Locked", 0},
    {K::BallLocked(15), "Ball_15_Locked", 0},
    {K::ChainLocked(0), "Chain_0_Locked", 0},
    {K::ChainLocked(7), "Chain_7_Locked", 0},
};

TEST_F(PrefsTest, IntKeysReadTheirDefaultWhenAbsentAndTheStoredValueUnderTheirString) {
  for (const IntRow& row : kIntRows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(Prefs::Exists(row.key));
    EXPECT_EQ(Prefs::Get(row.key), row.readDefault);
    // 1 also differs from both defaults in the table, 0 and 3, so a read that ignored the store
    // would fail.
    store->SetInt(row.name, 1);  // within the range of every key
    EXPECT_TRUE(Prefs::Exists(row.key));
    EXPECT_EQ(Prefs::Get(row.key), 1);
  }
}

TEST_F(PrefsTest, FloatAndStringKeysReadTheirDefaultWhenAbsentAndTheStoredValueUnderTheirString) {
  const std::pair<FloatKey, const char*> volumes[] = {{K::kSoundVolume, "SOUND_VOLUME"},
                                                      {K::kMusicVolume, "MUSIC_VOLUME"}};
  for (const auto& [key, name] : volumes) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Prefs::Exists(key));
    EXPECT_EQ(Prefs::Get(key), 0.0f);
    // 0.25 is exact in binary, so plain equality is enough in the check.
    store->SetFloat(name, 0.25f);
    EXPECT_EQ(Prefs::Get(key), 0.25f);
  }
  EXPECT_EQ(Prefs::Get(K::kPlayerName), "Player");
  store->SetString("Player_Name", "Ana");
  EXPECT_TRUE(Prefs::Exists(K::kPlayerName));
  EXPECT_EQ(Prefs::Get(K::kPlayerName), "Ana");
}

TEST_F(PrefsTest, WritesLandUnderTheKeyStringInTheKeysOwnKind) {
  Prefs::Set(K::kCurrentLevel, 3);
  Prefs::Set(K::kMusicVolume, 0.5f);
  Prefs::Set(K::kPlayerName, std::string("Bo"));
  // Compares the whole store, so an extra entry fails too, and a Value holding the int 3 does not
  // equal one holding 3.0f.
  EXPECT_EQ(Stored(), (Snapshot{{"CurrentLevel", 3}, {"MUSIC_VOLUME", 0.5f}, {"Player_Name", std::string("Bo")}}));
}

TEST_F(PrefsTest, AValueStoredAsAnotherKindReadsAsTheDefaultUntilRewritten) {
  store->SetFloat("ControlSensitivity", 5.0f);
  // The stored float is not converted: the int key gives its default 3, not 5. The Set that
  // follows replaces the entry with an int.
  EXPECT_EQ(Prefs::Get(K::kControlSensitivity), 3);
  Prefs::Set(K::kControlSensitivity, 5);
  EXPECT_EQ(Prefs::Get(K::kControlSensitivity), 5);
}

TEST_F(PrefsTest, LockKeyFamiliesRefuseIndicesOutsideTheirSkins) {
  // Valid indices run from 0 to the count minus one, so the count itself is the first one refused
  // at the top.
  for (int n : {-1, K::kBallSkinCount, 1000}) {
    SCOPED_TRACE(n);
    EXPECT_THROW(K::BallLocked(n), std::out_of_range);
  }
  for (int n : {-1, K::kChainSkinCount}) {
    SCOPED_TRACE(n);
    EXPECT_THROW(K::ChainLocked(n), std::out_of_range);
  }
  EXPECT_EQ(K::BallLocked(10).name(), "Ball_10_Locked");
  EXPECT_EQ(K::ChainLocked(3).name(), "Chain_3_Locked");
}

TEST_F(PrefsTest, StoredValuesOutsideTheirRangeReadAsTheNearestEndOrTheDefaultWithOneLine) {
  struct Case {
    IntKey key;
    int stored;
    int read;  // equal to stored: in range, nothing said
  };
  // Keys differ in how they treat a value out of range: kCurrentLevel and kTotalDiamonds go to the
  // nearer end, as 61 to 60 and -20 to 0, while kUserControl turns 2 into its default 0 although 1
  // is nearer.
  const Case cases[] = {
      {K::kCurrentLevel, 17, 17},
      {K::kCurrentLevel, 60, 60},
      {K::kCurrentLevel, 0, 0},
      {K::kCurrentLevel, 61, 60},
      {K::kCurrentLevel, 2147483647, 60},
      {K::kCurrentLevel, -5, 0},
      {K::kTotalDiamonds, 123, 123},
      {K::kTotalDiamonds, 2147483647, 999999999},
      {K::kTotalDiamonds, -20, 0},
      {K::kUserControl, 0, 0},
      {K::kUserControl, 1, 1},
      {K::kUserControl, 2, 0},
      {K::kUserControl, -1, 0},
      {K::kPlayerBestScore, 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    const std::string name(c.key.name());
    SCOPED_TRACE(name + " " + std::to_string(c.stored));
    // Leaves only this case's line to compare. kCurrentLevel is out of range three times within
    // this one run, with 61, 2147483647 and -5, and each time a line is expected, so reporting
    // once per key would not be enough.
    eng::Log::ClearCaptured();
    store->SetInt(name, c.stored);
    EXPECT_EQ(Prefs::Get(c.key), c.read);
    EXPECT_EQ(store->GetInt(name), c.stored) << "the stored value itself is kept";
    std::vector<std::string> expected;
    if (c.read != c.stored) {
      expected.push_back("stored " + name + " " + std::to_string(c.stored) + " is out of range " +
                         std::to_string(c.key.lowest()) + ".." + std::to_string(c.key.highest()) + "; using " +
                         std::to_string(c.read));
    }
    EXPECT_EQ(Diagnostics(), expected);
  }
}

TEST_F(PrefsTest, AnOutOfRangeValueIsReportedOncePerRun) {
  store->SetInt("CurrentLevel", 99);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Prefs::Get(K::kCurrentLevel), 60);
  EXPECT_EQ(Diagnostics().size(), 1u);
  // Plays the part of a new run: it clears the memory of what was reported but not the captured
  // lines, so the count goes from 1 to 2.
  eng::StaticRegistry::Get().ResetAll();
  Prefs::Get(K::kCurrentLevel);
  EXPECT_EQ(Diagnostics().size(), 2u) << "a new run says it again";
}

TEST_F(PrefsTest, WithoutAStoreServiceAnInMemoryStoreServesTheRunAndIsReportedOnce) {
  // From here on Prefs works with this engine, which has no store service, and the fixture's store
  // must stay without the key.
  eng::Engine bare(2);
  Prefs::Set(K::kTotalDiamonds, 12);
  EXPECT_EQ(Prefs::Get(K::kTotalDiamonds), 12);
  EXPECT_EQ(store->HasKey("Total_Diamonds"), false);
  int diagnostics = 0;
  for (const auto& entry : eng::Log::Captured()) diagnostics += entry.channel == eng::Log::Channel::Diagnostic;
  // One line for two calls, Set and Get; the 12 read back shows that they shared the same fallback
  // store.
  EXPECT_EQ(diagnostics, 1);
}

}  // namespace
