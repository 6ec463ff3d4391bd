#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/GameMusic.h"
#include "tests/game/art/SoundProbe.h"

namespace {

using eng::AudioClipRef;

using sound_probe::Peak;
using sound_probe::Rms;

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
    for (std::size_t from = 0; from + second <= s.size(); from += second) {
      EXPECT_GT(Rms(s, from, from + second), 0.04) << "at " << from / second << " s";
    }
    // The last sample runs on into the first as smoothly as neighbours inside the loop do.
    float steepest = 0.0f;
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

}  // namespace
