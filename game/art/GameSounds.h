#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/levels/NPCType.h"

namespace eng {
class ContentCache;
}

namespace game {

// Every sound effect of the level scene, synthesised. Clip names are the ones the
// game plays them by ("buttonClickAudio", "spikeBallHitAudio", ...). Effects are
// short mono clips that start and end on silence. The music is in GameMusic.
struct GameSounds {
  eng::AudioClipRef buttonClick;       // "buttonClickAudio"
  eng::AudioClipRef startButtonClick;  // "startButtonClickAudio"

  // The chain being struck, by the kind of head that struck it.
  eng::AudioClipRef spikeBallHit;   // "spikeBallHitAudio"
  eng::AudioClipRef hammerHeadHit;  // "hammerHeadHitAudio"
  eng::AudioClipRef batHeadHit;     // "batHeadHitAudio"
  eng::AudioClipRef axeHit;         // "axeHitAudio"
  eng::AudioClipRef knifeHit;       // "knifeHitAudio"
  // An enemy destroyed; play one at random ("enemyKillAudio1" to "enemyKillAudio4").
  std::vector<eng::AudioClipRef> enemyKills;

  eng::AudioClipRef plusPower;       // "plusPowerAudio"
  eng::AudioClipRef minusPower;      // "minusPowerAudio"
  eng::AudioClipRef powerBoost;      // "powerBoostAudio"
  eng::AudioClipRef waveBoost;       // "waveBoostAudio"
  eng::AudioClipRef wave;            // "waveAudio": a new wave comes in
  eng::AudioClipRef stageComplete;   // "stageCompleteAudio"
  eng::AudioClipRef healthDecrease;  // "healthDecreaseAudio": the bar drops
  eng::AudioClipRef barFillTick;     // "barFillTickAudio": one step of a filling bar
  eng::AudioClipRef scoreTick;       // "scoreTickAudio": one step of a counting score
  eng::AudioClipRef bombBeep;        // "bombBeepAudio": one count of a time bomb
  eng::AudioClipRef wavePassing;     // "wavePassingAudio": the destructive wave rolls out
  eng::AudioClipRef countingTick;    // "countingAudio": one count of the revive offer

  std::vector<eng::AudioClipRef> All() const;
  // The clip of that name; null when there is none.
  eng::AudioClipRef Find(std::string_view name) const;
  // The hit sound of a weapon's head; flails and headers hit like the spiked ball.
  const eng::AudioClipRef& HitSoundFor(NPCType weapon) const;
};

// The whole set: read from the cache given to KeepSoundsIn when a good entry made by these recipes is there,
// otherwise synthesised afresh (and kept there for the next run); the same samples either way.
GameSounds BuildGameSounds();
// Where BuildGameSounds keeps the set between runs; null (the default) synthesises it every time.
void KeepSoundsIn(std::shared_ptr<const eng::ContentCache> cache);
// The cache entry the set is kept under, and the key of these recipes it is kept with.
std::string_view GameSoundsEntryName();
std::uint64_t GameSoundsKey();
// The set built once per run.
const GameSounds& GetGameSounds();
// Whether the set is built already; asking builds nothing.
bool IsGameSoundsReady();

}  // namespace game
