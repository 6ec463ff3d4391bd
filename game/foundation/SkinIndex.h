#pragma once

#include "game/foundation/PrefKeys.h"

namespace game {

// A stored index into a list of `count` entries (count >= 1, else std::invalid_argument),
// made safe to use: below 0 gives 0, past the end the last index. The game trusts these
// stored values; this keeps a bad one from crashing it. Each distinct (key, value) that
// needs clamping is reported once per run on standard error.
int ClampedStoredIndex(const IntKey& key, int stored, int count);

// "CURRENT_PLAYER_BALL_TEX" and "CURRENT_PLAYER_CHAIN_TEX" values, clamped as above.
int ClampedBallSkinIndex(int stored, int skinCount);
int ClampedChainSkinIndex(int stored, int skinCount);

// The selected ball skin as stored, clamped to `skinCount` skins: what a play scene shows.
int StoredBallSkinIndex(int skinCount);

}  // namespace game
