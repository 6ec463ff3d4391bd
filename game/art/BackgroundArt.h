#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace game {

// The level scene's backdrops. Every tile covers a whole portrait screen (about
// 8.4 × 14 world units) and stacks seamlessly on copies of itself above and below,
// so the rising playfield can scroll through them without a seam.
struct BackgroundArt {
  // Painted scenes for levels 2 to 15 (meadow, desert, sea, dungeon, lava, snow,
  // forest, space, candy, planks, circuit board, autumn).
  std::vector<eng::SpriteRef> allBgSprites;
  // Light grey tiles for level 1 and levels past 15, drawn tinted with one of
  // allNewBgColors: the tint gives the colour, the tile the texture.
  std::vector<eng::SpriteRef> allNewBgSprites;
  std::vector<eng::Color> allNewBgColors;
  // White from clear at the top to opaque at the bottom: tinted and laid over a tinted
  // tile, it blends the tile's colour into a second one. Does not stack.
  eng::SpriteRef newBgFade;

  // About 2.6 world units across, glow included.
  std::vector<eng::SpriteRef> suns;
  std::vector<eng::SpriteRef> moons;
  // White, for tinting and fading: a radial burst (6 units, turn it behind a sun or a
  // prize) and slanted shafts falling from the top of the screen (8.4 × 14 units).
  std::vector<eng::SpriteRef> lightRays;

  std::vector<eng::SpriteRef> All() const;
};

// Draws the whole set afresh; the same pixels on every call.
BackgroundArt BuildBackgroundArt();
// The set built once per run.
const BackgroundArt& GetBackgroundArt();
// Whether the set is built already; asking builds nothing.
bool IsBackgroundArtReady();

}  // namespace game
