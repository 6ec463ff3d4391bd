#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// The two music loops, synthesised; both loop seamlessly. Each loop is built on its own the first time it
// is asked for, so a scene that needs only one never waits for the other.
struct GameMusic {
  eng::AudioClipRef menuMusic;      // "menuMusicAudio", about 38 s
  eng::AudioClipRef gameplayMusic;  // "gameplayMusicAudio", 30 s

  std::vector<eng::AudioClipRef> All() const;
};

// Synthesise a loop afresh; the same samples on every call.
eng::AudioClipRef BuildMenuMusic();
eng::AudioClipRef BuildGameplayMusic();

// Each loop built once per run.
const eng::AudioClipRef& GetMenuMusic();
const eng::AudioClipRef& GetGameplayMusic();
// Whether a loop is built already; asking builds nothing.
bool IsMenuMusicReady();
bool IsGameplayMusicReady();

// Both loops, each built once per run.
GameMusic GetGameMusic();

}  // namespace game
