#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace game {

// The crusher in the lower left corner, its plates and rollers, the conveyor and the coin box it feeds, and the
// coins. Sizes are world units at their natural size.
struct CrusherArt {
  eng::SpriteRef housing;  // 1.4 × 1.5: a steel hopper with its mouth at the top
  eng::SpriteRef plate;    // 0.16: one tooth plate of the crushing line
  eng::SpriteRef roller;   // 0.5: a geared roller that turns while the crusher runs
  eng::SpriteRef belt;     // 2.8 × 0.3: the conveyor's belt
  eng::SpriteRef cleat;    // 0.08 × 0.26: a bar on the belt that runs along it
  eng::SpriteRef coinBox;  // 0.9 × 0.6: an open box seen from above
  eng::SpriteRef coin;     // 0.26: a gold coin with a gem
};

// The crusher's sounds: pieces crushed, a coin dropped onto the belt, a coin landing in the box, a diamond counted.
struct CrusherSounds {
  eng::AudioClipRef crush;       // "crushAudio"
  eng::AudioClipRef coinDrop;    // "coinAudio"
  eng::AudioClipRef coinLand;    // "coinLandAudio"
  eng::AudioClipRef diamondAdd;  // "diamondAddAudio"
};

CrusherArt BuildCrusherArt();
const CrusherArt& GetCrusherArt();
CrusherSounds BuildCrusherSounds();
const CrusherSounds& GetCrusherSounds();

}  // namespace game
