#pragma once

#include <vector>

#include "engine/render/Sprite.h"

namespace game {

// The player's flail: a spiked ball per ball skin and a chain link per chain skin,
// indexed by the stored skin numbers (PrefKeys::kBallSkinCount and kChainSkinCount).
struct PlayerArt {
  // About 0.7 world units across, spikes included, centred.
  std::vector<eng::SpriteRef> ballSkins;
  // One link about 0.125 × 0.25 world units, its long axis up the canvas like the
  // enemies' links, so links stacked along a chain's +z read at rotation 0.
  std::vector<eng::SpriteRef> chainSkins;
  // The grip the player drags the flail by, about 0.45 units across.
  eng::SpriteRef pivot;

  std::vector<eng::SpriteRef> All() const;
};

// Draws the whole set afresh; the same pixels on every call.
PlayerArt BuildPlayerArt();
// The set built once per run.
const PlayerArt& GetPlayerArt();
// Whether the set is built already; asking builds nothing.
bool IsPlayerArtReady();

}  // namespace game
