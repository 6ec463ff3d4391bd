/*
 * Checks the pixels of particles and gems: neutral greys where a burst supplies the colour, solid
 * cores or soft bodies as each kind requires, and a blue gem. The tests read the shared effect
 * set, and the last compares it with a freshly built one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/art/EffectArt.h"
#include "tests/game/art/ArtProbe.h"

namespace {

using namespace art_probe;

TEST(EffectArtTest, TintableParticlesAreGreySoABurstsColourShows) {
  const game::EffectArt& fx = game::GetEffectArt();
  for (const auto* group : {&fx.sparks, &fx.shards, &fx.dust}) {
    ASSERT_FALSE(group->empty());
    for (const eng::SpriteRef& particle : *group) {
      SCOPED_TRACE(particle->name);
      // Guards the grey check below, which a nearly invisible particle would pass by having its
      // pixels skipped.
      EXPECT_GT(CountWhere(*particle, [](const Rgba& p) { return p.a > 100; }), 0);
      for (int y = 0; y < Height(*particle); ++y) {
        for (int x = 0; x < Width(*particle); ++x) {
          const Rgba p = At(*particle, x, y);
          // At very low alpha, rounding can push the channels apart, so such pixels say little
          // about the hue.
          if (p.a < 8) continue;
          EXPECT_LE(std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}), 3) << x << "," << y;
        }
      }
    }
  }
}

TEST(EffectArtTest, SparksGlowFromASolidCoreAndDustIsSoftThroughout) {
  const game::EffectArt& fx = game::GetEffectArt();
  for (const eng::SpriteRef& spark : fx.sparks) {
    SCOPED_TRACE(spark->name);
    EXPECT_TRUE(Opaque(Centre(*spark)));
    EXPECT_GT(CountWhere(*spark, [](const Rgba& p) { return p.a > 5 && p.a < 128; }), 50);
  }
  for (const eng::SpriteRef& puff : fx.dust) {
    SCOPED_TRACE(puff->name);
    // Not one pixel may reach the opaque limit of 250, while the middle must still be visible.
    EXPECT_EQ(CountWhere(*puff, Opaque), 0);
    EXPECT_GT(Centre(*puff).a, 60);
  }
}

TEST(EffectArtTest, TheDiamondIsASolidBlueGem) {
  const game::EffectArt& fx = game::GetEffectArt();
  ASSERT_GE(fx.diamonds.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const eng::Sprite& gem = *fx.diamonds[i];
    SCOPED_TRACE(gem.name);
    const Rgba middle = Centre(gem);
    EXPECT_TRUE(Opaque(middle));
    EXPECT_GT(middle.b, middle.r + 60);
    EXPECT_TRUE(Clear(At(gem, 0, Height(gem) - 1)));
  }
  EXPECT_NEAR(fx.diamonds[0]->WorldSize().x, 0.5f, 0.05f);
}

TEST(EffectArtTest, DrawingAgainGivesTheSamePixels) {
  ExpectSameSprites(game::BuildEffectArt().All(), game::GetEffectArt().All());
}

}  // namespace
