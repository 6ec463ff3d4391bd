/*
 * Checks that the weapon parts come out at sizes and proportions that suit the playfield, are
 * present under distinct names, and include balls that are solid inside and clear at the corners.
 * Each test makes its own set of art.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/art/EnemyArt.h"

namespace {

// Sprite sizes in world units that fit a playfield about 7 units wide.
TEST(EnemyArtTest, DrawsEveryWeaponPartAtPlayfieldScale) {
  const game::EnemyArt art = game::MakeEnemyArt();
  ASSERT_EQ(art.balls.size(), 12u);
  ASSERT_EQ(art.headerBalls.size(), 12u);
  for (const auto& ball : art.balls) EXPECT_NEAR(ball->WorldSize().x, 0.6f, 0.05f);
  for (const auto& ball : art.headerBalls) EXPECT_NEAR(ball->WorldSize().x, 0.56f, 0.05f);
  EXPECT_GE(art.chainLinks.size(), 2u);
  for (const auto& link : art.chainLinks) EXPECT_GT(link->WorldSize().y, link->WorldSize().x);  // along the chain
  EXPECT_GT(art.hammerHead->WorldSize().x, art.hammerHead->WorldSize().y);                      // across the shaft
  EXPECT_GT(art.knifeBig->WorldSize().y, art.knifeSmall->WorldSize().y);

  std::set<std::string> names;
  // Single parts come first and the lists are appended below, so one loop can check both kinds for
  // nulls and repeated names.
  std::vector<eng::SpriteRef> all = {art.hub,      art.handle,    art.handleBlack, art.hammerHead, art.hammerHeadBlack,
                                     art.knifeBig, art.knifeSmall};
  for (const auto* list : {&art.balls, &art.headerBalls, &art.chainLinks, &art.batHeads, &art.axeHeads,
                           &art.brokenLinks, &art.handleShards, &art.hammerShards, &art.hammerBlackShards,
                           &art.batShards, &art.axeShards, &art.knifeShards}) {
    // An empty list would add nothing to all, and the later loop would then have nothing to fail
    // on.
    ASSERT_FALSE(list->empty());
    all.insert(all.end(), list->begin(), list->end());
  }
  for (const auto& sprite : all) {
    ASSERT_TRUE(sprite && sprite->texture);
    // The second member of insert's result is false when the name is already in the set.
    EXPECT_TRUE(names.insert(sprite->name).second) << "two sprites named " << sprite->name;
  }
}

TEST(EnemyArtTest, BallsAreSolidInsideAndClearAtTheCorners) {
  const game::EnemyArt art = game::MakeEnemyArt();
  for (const auto& ball : art.balls) {
    const eng::Texture& texture = *ball->texture;
    // Shifting right by 24 leaves the alpha byte alone: 0xFF is fully opaque, 0 fully clear.
    EXPECT_EQ(texture.PixelAt(texture.width() / 2, texture.height() / 2) >> 24, 0xFFu) << ball->name;
    EXPECT_EQ(texture.PixelAt(0, 0) >> 24, 0u) << ball->name;
  }
}

}  // namespace
