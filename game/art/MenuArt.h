#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace game {

// The menu's own pieces, drawn at their size on the 1080 × 1920 reference canvas. Icons are 128 × 128,
// white for tinting.
struct MenuArt {
  // The flail crest behind the main panel, 640 × 640, in the boy and girl colour sets of the profile.
  std::vector<eng::TextureRef> crestsBoy;
  std::vector<eng::TextureRef> crestsGirl;
  // A level of the selection grid, 200 × 200: still to reach (dim), reached, boss, bonus before it.
  eng::SpriteRef levelTileLocked;
  eng::SpriteRef levelTile;
  eng::SpriteRef levelTileBoss;
  eng::SpriteRef bonusBadge;  // 72 × 72 diamond, on the tile's corner
  eng::SpriteRef bossBadge;   // 72 × 72 crown, on the tile's corner

  eng::SpriteRef lockIcon;
  eng::SpriteRef gearIcon;
  eng::SpriteRef shopIcon;
  eng::SpriteRef trophyIcon;
  eng::SpriteRef shareIcon;
  eng::SpriteRef starIcon;
  eng::SpriteRef privacyIcon;
  eng::SpriteRef moreIcon;
  eng::SpriteRef powerIcon;
  eng::SpriteRef backIcon;
  eng::SpriteRef profileIcon;
  eng::SpriteRef touchIcon;
  eng::SpriteRef joystickIcon;
  eng::SpriteRef diamondIcon;
  eng::SpriteRef noInternetIcon;  // 256 × 256, a struck-through signal

  std::vector<eng::SpriteRef> All() const;
};

// Draws the whole set afresh; the same pixels on every call.
MenuArt BuildMenuArt();
// The set built once per run.
const MenuArt& GetMenuArt();
// Whether the set has been built (never builds it).
bool IsMenuArtReady();

}  // namespace game
