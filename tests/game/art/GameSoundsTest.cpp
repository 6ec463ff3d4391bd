/*
 * Checks the synthesised sound effects: each is present by name with the right length and
 * loudness, differs from the others, and comes out the same when made again. The kEffects table
 * drives the first test and fixes how many clips there are. GetGameSounds gives the kept set and
 * BuildGameSounds a new one, which goes through a cache on disk once KeepSoundsIn has set it. The
 * last test stores a good entry, damages it in one way after another, and expects each build to
 * ignore the damage and put the good entry back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/ContentCache.h"
#include "game/art/GameSounds.h"
#include "tests/game/art/SoundProbe.h"
#include "tests/support/TempDir.h"

namespace {

using eng::AudioClipRef;

using sound_probe::Peak;
using sound_probe::Rms;

struct Expected {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

// Every clip the game plays by name, with how long it should last.
const std::vector<Expected> kEffects{
    {"buttonClickAudio", 0.03, 0.15}, {"startButtonClickAudio", 0.2, 0.8}, {"spikeBallHitAudio", 0.1, 0.5},
    {"hammerHeadHitAudio", 0.1, 0.5}, {"batHeadHitAudio", 0.1, 0.5},       {"axeHitAudio", 0.1, 0.5},
    {"knifeHitAudio", 0.1, 0.5},      {"enemyKillAudio1", 0.2, 0.8},       {"enemyKillAudio2", 0.2, 0.8},
    {"enemyKillAudio3", 0.2, 0.8},    {"enemyKillAudio4", 0.2, 0.8},       {"plusPowerAudio", 0.25, 1.0},
    {"minusPowerAudio", 0.25, 1.0},   {"powerBoostAudio", 0.4, 1.5},       {"waveBoostAudio", 0.4, 1.5},
    {"waveAudio", 0.6, 2.0},          {"stageCompleteAudio", 1.0, 3.0},    {"healthDecreaseAudio", 0.1, 0.6},
    {"barFillTickAudio", 0.02, 0.1},  {"scoreTickAudio", 0.02, 0.1},       {"bombBeepAudio", 0.1, 0.3},
    {"wavePassingAudio", 1.0, 2.5},   {"countingAudio", 0.05, 0.3},
};

TEST(GameSoundsTest, EveryEffectIsThereUnderItsNameAudibleAndOfItsLength) {
  const game::GameSounds& sounds = game::GetGameSounds();
  for (const Expected& e : kEffects) {
    SCOPED_TRACE(e.name);
    const AudioClipRef clip = sounds.Find(e.name);
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->lengthSeconds(), e.minSeconds);
    EXPECT_LE(clip->lengthSeconds(), e.maxSeconds);
    const std::vector<float>& s = clip->samples();
    // Loudness is taken over the whole clip, so silence padded on to reach the minimum length
    // would pull it down.
    EXPECT_GT(Rms(s, 0, s.size()), 0.03);
    EXPECT_GT(Peak(s), 0.5f);
    EXPECT_LE(Peak(s), 0.9f);  // headroom for several at once
    // Starts and stops on silence, so it never clicks.
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
  }
  // Together with the lookups above this pins the set: a clip added without a row in kEffects
  // fails here, even though each listed one is found.
  EXPECT_EQ(sounds.All().size(), kEffects.size());
  EXPECT_FALSE(sounds.Find("noSuchAudio"));
}

TEST(GameSoundsTest, EachHeadHitsWithItsOwnSound) {
  const game::GameSounds& sounds = game::GetGameSounds();
  struct Case {
    game::NPCType weapon;
    const char* sound;
  };
  // Several weapon types share one sound, so the table includes variants of the same head: flail
  // and flail_3Heads both expect spikeBallHitAudio.
  for (const Case& c : std::vector<Case>{{game::NPCType::flail, "spikeBallHitAudio"},
                                         {game::NPCType::flail_3Heads, "spikeBallHitAudio"},
                                         {game::NPCType::headerLayers, "spikeBallHitAudio"},
                                         {game::NPCType::chainHammer, "hammerHeadHitAudio"},
                                         {game::NPCType::fullHammerBlack, "hammerHeadHitAudio"},
                                         {game::NPCType::fullBat, "batHeadHitAudio"},
                                         {game::NPCType::chainAxe, "axeHitAudio"},
                                         {game::NPCType::rodKnifeSmall, "knifeHitAudio"},
                                         {game::NPCType::chainKnifeBig, "knifeHitAudio"}}) {
    EXPECT_EQ(sounds.HitSoundFor(c.weapon)->name(), c.sound) << game::kNPCTypeNames[static_cast<std::size_t>(c.weapon)];
  }
}

TEST(GameSoundsTest, NoTwoSoundsAreTheSame) {
  const std::vector<AudioClipRef> all = game::GetGameSounds().All();
  std::set<std::string> names;
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_TRUE(names.insert(all[i]->name()).second) << all[i]->name();
    // Compares each pair once; two clips with different names but identical samples fail here.
    for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i]->samples(), all[j]->samples()) << all[i]->name();
  }
}

TEST(GameSoundsTest, SynthesisingAgainGivesTheSameSamples) {
  const std::vector<AudioClipRef> fresh = game::BuildGameSounds().All();
  const std::vector<AudioClipRef> kept = game::GetGameSounds().All();
  ASSERT_EQ(fresh.size(), kept.size());
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(fresh[i]->name(), kept[i]->name());
    EXPECT_TRUE(fresh[i]->samples() == kept[i]->samples()) << fresh[i]->name();
  }
}

// The set kept in the cache is read back as it was made. An entry cut short or altered, or one whose checksum
// holds but whose content is not a set these recipes make, is never used: the set is synthesised again and the
// entry replaced.
TEST(GameSoundsTest, KeptEffectsAreReadBackAndADamagedEntryIsMadeAgain) {
  const std::vector<eng::AudioClipRef> synthesised = game::BuildGameSounds().All();
  // Compares names, samples and order, and leaves at the first difference. The sizes are tested
  // first, since the loop uses one index for both lists.
  auto same = [&](const std::vector<eng::AudioClipRef>& clips) {
    if (clips.size() != synthesised.size()) return false;
    for (std::size_t i = 0; i < clips.size(); ++i) {
      if (clips[i]->name() != synthesised[i]->name() || clips[i]->samples() != synthesised[i]->samples()) return false;
    }
    return true;
  };
  testing_support::TempDir dir;
  auto cache = std::make_shared<const eng::ContentCache>(dir.path() / "cache", "test");
  // From here on builds go through the cache, so the reference set above had to be made first.
  game::KeepSoundsIn(cache);
  const std::string entry(game::GameSoundsEntryName());
  const std::uint64_t key = game::GameSoundsKey();
  EXPECT_TRUE(same(game::BuildGameSounds().All())) << "synthesised and kept";
  // The bytes of the intact entry serve as the base for the altered copies and as the yardstick
  // after each repair.
  const std::optional<std::vector<std::byte>> good = cache->Load(entry, key);
  ASSERT_TRUE(good.has_value());
  EXPECT_TRUE(same(game::BuildGameSounds().All())) << "read back";

  auto withFloat = [&](std::size_t at, float value) {
    // Works on a copy, so good stays intact for the next case. The offset is in bytes, not in
    // floats: 8 replaces bytes 8 to 11.
    std::vector<std::byte> bytes = *good;
    std::memcpy(bytes.data() + at, &value, sizeof(value));
    return bytes;
  };
  std::vector<std::byte> tooLong = *good;
  tooLong.resize(tooLong.size() + 4);
  std::vector<std::byte> countTooLarge = *good;
  const std::uint32_t huge = 0x7fffffffu;
  // Replaces the first four bytes with 2147483647, a count far larger than the entry's bytes can
  // hold.
  std::memcpy(countTooLarge.data(), &huge, sizeof(huge));
  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  // The first two cases change the file itself, while the others go through Store under the right
  // key, so the entry loads and only its content is wrong.
  const std::vector<Damage> damages = {
      {"cut short", [&] { std::filesystem::resize_file(cache->PathOf(entry), good->size() / 2); }},
      {"altered",
       [&] {
         std::fstream file(cache->PathOf(entry), std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(-16, std::ios::end);
         file.write("\x7f\x7f\x7f\x7f", 4);
       }},
      {"a sample out of range", [&] { cache->Store(entry, key, withFloat(8, 2.0f)); }},
      {"a sample not a number", [&] { cache->Store(entry, key, withFloat(8, std::nanf(""))); }},
      {"bytes after the last effect", [&] { cache->Store(entry, key, tooLong); }},
      {"a count beyond the bytes", [&] { cache->Store(entry, key, countTooLarge); }},
      {"nothing", [&] { cache->Store(entry, key, {}); }},
  };
  for (const Damage& damage : damages) {
    damage.apply();
    EXPECT_TRUE(same(game::BuildGameSounds().All())) << damage.what << ": not used";
    // The build above must already have rewritten the entry, which also means that each case
    // starts from an intact one.
    EXPECT_EQ(cache->Load(entry, key), good) << damage.what << ": made again";
  }
  game::KeepSoundsIn(nullptr);
}

}  // namespace
