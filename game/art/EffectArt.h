#pragma once

#include <vector>

#include "engine/render/Sprite.h"

namespace game {

// Particle sprites for bursts. Sparks, shards and dust are white and grey so a
// burst's colours tint them; diamonds keep their own colour.
struct EffectArt {
  std::vector<eng::SpriteRef> sparks;    // a glowing dot, a streak and a four-point twinkle
  std::vector<eng::SpriteRef> shards;    // broken-off splinters in a few shapes
  std::vector<eng::SpriteRef> dust;      // soft puffs
  std::vector<eng::SpriteRef> diamonds;  // the prize gem (about 0.5 units), a small one and its glint

  std::vector<eng::SpriteRef> All() const;
};

// Draws the whole set afresh; the same pixels on every call.
EffectArt BuildEffectArt();
// The set built once per run.
const EffectArt& GetEffectArt();
// Whether the set is built already; asking builds nothing.
bool IsEffectArtReady();

}  // namespace game
