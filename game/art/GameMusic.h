#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/ContentCache.h"

namespace game {

// The two music loops, synthesised; both loop seamlessly. Each loop is built on its own the first time it
// is asked for, so a scene that needs only one never waits for the other.
struct GameMusic {
  eng::AudioClipRef menuMusic;      // "menuMusicAudio", about 38 s
  eng::AudioClipRef gameplayMusic;  // "gameplayMusicAudio", 30 s

  std::vector<eng::AudioClipRef> All() const;
};

// A loop made afresh; the same samples on every call. Its samples are synthesised the first time they are
// read (by an audio device playing it), so a run without sound never synthesises music.
eng::AudioClipRef BuildMenuMusic();
eng::AudioClipRef BuildGameplayMusic();

// Where synthesised loops are kept between runs (null, the default: synthesised every run). Set before a loop
// is first read.
void KeepMusicIn(std::shared_ptr<const eng::ContentCache> cache);

// Each loop built once per run.
const eng::AudioClipRef& GetMenuMusic();
const eng::AudioClipRef& GetGameplayMusic();
// Whether a loop is built already; asking builds nothing.
bool IsMenuMusicReady();
bool IsGameplayMusicReady();

// Both loops, each built once per run.
GameMusic GetGameMusic();

}  // namespace game
