#pragma once

#include <vector>

#include "engine/render/Sprite.h"

namespace game {

// The sprites of the enemies' weapons, drawn once at start-up. Sizes are world units; every sprite is drawn
// with its outward direction up the canvas, so a weapon laid along its holder's +z reads right on screen.
struct EnemyArt {
  // The ball sprite ranges by level need at least this many of `balls` and `headerBalls`.
  static constexpr int kBallSchemeCount = 12;

  std::vector<eng::SpriteRef> balls;        // spiked balls, one per colour scheme (about 0.6 across)
  std::vector<eng::SpriteRef> headerBalls;  // studded header balls, one per colour scheme
  std::vector<eng::SpriteRef> chainLinks;   // chain links in a few metals, long axis up the canvas
  eng::SpriteRef hub;                       // the bolt every weapon turns about
  eng::SpriteRef handle;                    // a wooden rod, long axis up the canvas
  eng::SpriteRef handleBlack;               // the black hammers' iron rod
  eng::SpriteRef hammerHead;
  eng::SpriteRef hammerHeadBlack;
  std::vector<eng::SpriteRef> batHeads;  // a few woods
  std::vector<eng::SpriteRef> axeHeads;  // a few steels
  eng::SpriteRef knifeBig;
  eng::SpriteRef knifeSmall;

  // Break pieces: broken links, and a few shards of each head.
  std::vector<eng::SpriteRef> brokenLinks;
  std::vector<eng::SpriteRef> handleShards;
  std::vector<eng::SpriteRef> hammerShards;
  std::vector<eng::SpriteRef> hammerBlackShards;
  std::vector<eng::SpriteRef> batShards;
  std::vector<eng::SpriteRef> axeShards;
  std::vector<eng::SpriteRef> knifeShards;
};

// Draws the whole set (Cairo, anti-aliased, outlined, with highlights).
EnemyArt MakeEnemyArt();
// The set built once per run.
const EnemyArt& GetEnemyArt();
// Whether the set is built already; asking builds nothing.
bool IsEnemyArtReady();

}  // namespace game
