#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace game {

// The player's own colour family: no enemy, hazard or pickup is drawn in it. The glow is laid under the player's
// ball and grip, the link tint multiplies the chain skin's links.
inline const eng::Color kPlayerGlow = eng::Color::FromHex(0xFF4FE0FF);
inline const eng::Color kPlayerLinkTint = eng::Color::FromHex(0xFFB8F2FF);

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
  // A soft halo in the player's colour, one world unit across, laid under the ball and the grip in every skin.
  eng::SpriteRef glow;

  std::vector<eng::SpriteRef> All() const;
};

// Draws the whole set afresh; the same pixels on every call.
PlayerArt BuildPlayerArt();
// The set built once per run.
const PlayerArt& GetPlayerArt();
// Whether the set is built already; asking builds nothing.
bool IsPlayerArtReady();

}  // namespace game
