/*
 * Checks the two music loops: they play without a gap or a rough join, are kept once built, are
 * synthesised only on demand, and survive damage to their cache on disk. Get returns the kept
 * clip, while Build returns a new one whose samples are made or loaded when first read. The cache
 * test points the music code at a temporary directory and has to detach it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "game/art/GameMusic.h"
#include "tests/game/art/SoundProbe.h"
#include "tests/support/TempDir.h"

namespace {

using eng::AudioClipRef;

using sound_probe::Peak;
using sound_probe::Rms;

// Plain function pointers let one test body drive either loop. As get hands out a reference, a
// test can also compare the address of the kept clip.
struct Loop {
  const char* name;
  const AudioClipRef& (*get)();
  AudioClipRef (*build)();
  bool (*isReady)();
};

const std::vector<Loop> kLoops{
    {"menuMusicAudio", &game::GetMenuMusic, &game::BuildMenuMusic, &game::IsMenuMusicReady},
    {"gameplayMusicAudio", &game::GetGameplayMusic, &game::BuildGameplayMusic, &game::IsGameplayMusicReady},
};

TEST(GameMusicTest, MusicLoopsPlayAllTheWayThroughAndJoinSeamlessly) {
  for (const Loop& loop : kLoops) {
    SCOPED_TRACE(loop.name);
    const AudioClipRef& clip = loop.get();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), loop.name);
    EXPECT_GE(clip->lengthSeconds(), 20.0);
    EXPECT_LE(clip->lengthSeconds(), 40.0);
    const std::vector<float>& s = clip->samples();
    EXPECT_LE(Peak(s), 0.8f);
    // No stretch of a second goes quiet: every layer lasts the whole loop.
    const std::size_t second = static_cast<std::size_t>(clip->sampleRate());
    // Steps through whole seconds only, so a shorter remainder is not measured: a clip of 20.5 s
    // gives 20 windows.
    for (std::size_t from = 0; from + second <= s.size(); from += second) {
      EXPECT_GT(Rms(s, from, from + second), 0.04) << "at " << from / second << " s";
    }
    // The last sample runs on into the first as smoothly as neighbours inside the loop do.
    float steepest = 0.0f;
    // Finds the largest jump between neighbouring samples, which then bounds the jump from the
    // last sample back to the first.
    for (std::size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), steepest);
    EXPECT_LT(std::fabs(s.front()), 0.05f);
  }
}

TEST(GameMusicTest, EachLoopIsKeptOnceBuiltAndSynthesisingAgainGivesTheSameSamples) {
  for (const Loop& loop : kLoops) {
    SCOPED_TRACE(loop.name);
    const AudioClipRef& kept = loop.get();
    EXPECT_TRUE(loop.isReady());
    EXPECT_EQ(&loop.get(), &kept);
    EXPECT_EQ(loop.get(), kept) << "the same clip, not a new one";
    const AudioClipRef fresh = loop.build();
    EXPECT_NE(fresh, kept);
    EXPECT_TRUE(fresh->samples() == kept->samples());
  }
}

TEST(GameMusicTest, TheSetHoldsBothLoopsAndThemOnly) {
  const game::GameMusic music = game::GetGameMusic();
  EXPECT_EQ(music.menuMusic, game::GetMenuMusic());
  EXPECT_EQ(music.gameplayMusic, game::GetGameplayMusic());
  EXPECT_EQ(music.All(), (std::vector<AudioClipRef>{music.menuMusic, music.gameplayMusic}));
  EXPECT_NE(music.menuMusic->samples(), music.gameplayMusic->samples());
}

TEST(GameMusicTest, LoopsAreSynthesisedOnlyWhenTheirSamplesAreRead) {
  const AudioClipRef clip = game::BuildGameplayMusic();
  EXPECT_FALSE(clip->IsSynthesised());
  EXPECT_EQ(clip->name(), "gameplayMusicAudio");
  const double length = clip->lengthSeconds();
  EXPECT_FALSE(clip->IsSynthesised()) << "its length is known before";
  EXPECT_EQ(clip->samples().size(), clip->sampleCount());
  EXPECT_TRUE(clip->IsSynthesised());
  EXPECT_EQ(clip->lengthSeconds(), length);
}

// A kept loop is read back as it was made; a damaged or stale one is synthesised again and replaced.
TEST(GameMusicTest, KeptLoopsAreReadBackAndADamagedOneIsMadeAgain) {
  // Held by value, as the clip it comes from is a temporary, and taken before this test sets a
  // cache, so that it can serve as the reference for the later builds.
  const std::vector<float> synthesised = game::BuildGameplayMusic()->samples();
  testing_support::TempDir dir;
  auto cache = std::make_shared<const eng::ContentCache>(dir.path() / "cache", "test");
  game::KeepMusicIn(cache);
  const std::filesystem::path entry = cache->PathOf("gameplayMusicAudio.f32");
  // Reading the samples of the first build with the cache in place stores the entry, which the
  // next build can then load.
  EXPECT_EQ(game::BuildGameplayMusic()->samples(), synthesised);
  ASSERT_TRUE(std::filesystem::exists(entry));
  const auto kept = std::filesystem::file_size(entry);
  EXPECT_EQ(game::BuildGameplayMusic()->samples(), synthesised) << "read back";

  // With half the file gone, the build must fall back to synthesis and write an entry of full size
  // again.
  std::filesystem::resize_file(entry, kept / 2);
  EXPECT_EQ(game::BuildGameplayMusic()->samples(), synthesised) << "a truncated entry is not used";
  EXPECT_EQ(std::filesystem::file_size(entry), kept) << "and is made again";
  {
    std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites four bytes near the end and leaves the length alone, so the size cannot give the
    // damage away.
    file.seekp(static_cast<std::streamoff>(kept - 16));
    file.write("\x7f\x7f\x7f\x7f", 4);
  }
  EXPECT_EQ(game::BuildGameplayMusic()->samples(), synthesised) << "an altered entry is not used";
  EXPECT_TRUE(cache->Load("gameplayMusicAudio.f32", 0) == std::nullopt) << "nor is one of other inputs";
  // Detaches the cache, so that later tests do not build through this temporary one.
  game::KeepMusicIn(nullptr);
}

}  // namespace
