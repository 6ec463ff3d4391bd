#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "game/art/UiArt.h"

namespace game {

// The skin shop's own pieces, drawn at their size on the 1080 × 1920 reference
// canvas (one texel per reference pixel) like UiArt.
struct ShopArt {
  // 230 × 230 each: the plate a ball stands on in the grid, and the dark glass with a
  // padlock laid over a locked ball (the padlock in the upper part, so a badge fits below).
  eng::SpriteRef ballTile;
  eng::SpriteRef lockCover;
  // 250 × 250: a gold frame round the chosen ball, open in the middle.
  eng::SpriteRef selectorFrame;
  // 210 × 76: the rewarded-video badge, its play mark in the left 76 px; a label goes right of it.
  ButtonArt videoBadge;
  // Marker dots of the ball and chain browser: 32 × 32 the marker, 20 × 20 the slots it moves along.
  eng::SpriteRef selectionDot;
  eng::SpriteRef dotSlot;

  std::vector<eng::SpriteRef> All() const;
};

// Draws the whole set afresh; the same pixels on every call.
ShopArt BuildShopArt();
// The set built once per run.
const ShopArt& GetShopArt();
// Whether the set has been built (never builds it).
bool IsShopArtReady();

}  // namespace game
