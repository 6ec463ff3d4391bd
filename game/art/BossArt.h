#pragma once

#include <vector>

#include "engine/render/Sprite.h"

namespace game {

// The bosses' sprites, drawn once. Sizes are world units at the boss scene's camera.
struct BossArt {
  // One body per boss kind (1-based kind k is entry k - 1), each about 2.2 across: the iron golem, the brass
  // hornet queen and the violet kraken.
  std::vector<eng::SpriteRef> bodies;
  eng::SpriteRef armRod;    // an iron rod, long axis up the canvas
  eng::SpriteRef mace;      // the spiked head at the end of a harmful arm
  eng::SpriteRef tentacle;  // a segment of the kraken's arms, long axis up the canvas
  eng::SpriteRef weakSpot;  // the glowing orb at the end of a kraken arm: strike it
  eng::SpriteRef thrownFlail;
  eng::SpriteRef healthFrame;
  eng::SpriteRef healthFill;
  eng::SpriteRef skull;  // the boss bar's icon
};

BossArt MakeBossArt();
const BossArt& GetBossArt();
bool IsBossArtReady();

}  // namespace game
