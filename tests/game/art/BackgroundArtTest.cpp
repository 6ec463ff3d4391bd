/*
 * Examines the backdrop art's pixels for full coverage, seams that do not show, neutral greys
 * where a tint is applied, and glows and rays of the right opacity. The tests read the shared set
 * from GetBackgroundArt, and the last also builds a second one and expects the two to match. Tiles
 * gathers both backdrop lists for the coverage and seam tests, while RowDifference gives the seam
 * test its measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/art/BackgroundArt.h"
#include "tests/game/art/ArtProbe.h"

namespace {

using namespace art_probe;

// Copies the sprite references of both lists into one vector, leaving the shared set as it was.
std::vector<eng::SpriteRef> Tiles() {
  const game::BackgroundArt& art = game::GetBackgroundArt();
  std::vector<eng::SpriteRef> tiles = art.allBgSprites;
  tiles.insert(tiles.end(), art.allNewBgSprites.begin(), art.allNewBgSprites.end());
  return tiles;
}

// Mean difference per colour channel between two rows of a tile.
double RowDifference(const eng::Sprite& tile, int first, int second) {
  double sum = 0.0;
  for (int x = 0; x < Width(tile); ++x) {
    const Rgba p = At(tile, x, first);
    const Rgba q = At(tile, x, second);
    sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
  }
  // Alpha is left out, hence three channels: rows that differ by 6 in red alone give 2.
  return sum / (3.0 * Width(tile));
}

TEST(BackgroundArtTest, ThereAreEnoughBackdropsForTheLevelsThatUseThem) {
  const game::BackgroundArt& art = game::GetBackgroundArt();
  EXPECT_GE(art.allBgSprites.size(), 10u);
  EXPECT_GE(art.allNewBgSprites.size(), 3u);
  // The background gradient cycles through at least ten colours.
  EXPECT_GE(art.allNewBgColors.size(), 10u);
  EXPECT_GE(art.suns.size(), 2u);
  EXPECT_LE(art.suns.size(), 3u);
  EXPECT_GE(art.moons.size(), 2u);
  EXPECT_LE(art.moons.size(), 3u);
  EXPECT_FALSE(art.lightRays.empty());
}

TEST(BackgroundArtTest, TilesCoverAPortraitScreenWithoutHoles) {
  for (const eng::SpriteRef& tile : Tiles()) {
    SCOPED_TRACE(tile->name);
    EXPECT_GE(tile->WorldSize().y, 14.0f - 1e-3f);
    EXPECT_GE(tile->WorldSize().x, 7.9f);
    // Counting the pixels that fail Opaque catches even a single hole anywhere in the tile.
    EXPECT_EQ(CountWhere(*tile, [](const Rgba& p) { return !Opaque(p); }), 0);
  }
}

TEST(BackgroundArtTest, TilesStackWithoutAVisibleSeam) {
  for (const eng::SpriteRef& tile : Tiles()) {
    SCOPED_TRACE(tile->name);
    const int h = Height(*tile);
    std::vector<double> inside;
    for (int y = 0; y + 1 < h; ++y) inside.push_back(RowDifference(*tile, y, y + 1));
    // Only the element at the nine-tenths position has to be in its sorted place, so a full sort
    // is not needed. With 100 rows there are 99 differences, the index is 89, and 89 of the others
    // are no larger than the value found there.
    std::nth_element(inside.begin(), inside.begin() + static_cast<std::ptrdiff_t>(inside.size() * 9 / 10),
                     inside.end());
    const double usual = inside[inside.size() * 9 / 10];
    // The bottom row against the top row of the copy above is no rougher than most
    // neighbouring rows inside the tile.
    EXPECT_LE(RowDifference(*tile, h - 1, 0), usual + 1.0);
  }
}

TEST(BackgroundArtTest, TintedTilesAreGreySoTheTintGivesTheColour) {
  const game::BackgroundArt& art = game::GetBackgroundArt();
  std::vector<eng::SpriteRef> tinted = art.allNewBgSprites;
  tinted.push_back(art.newBgFade);
  for (const eng::SpriteRef& tile : tinted) {
    SCOPED_TRACE(tile->name);
    int light = 0;
    // Stepping by 7 both ways samples about one pixel in 49, which keeps the pass over a large
    // tile short.
    for (int y = 0; y < Height(*tile); y += 7) {
      for (int x = 0; x < Width(*tile); x += 7) {
        const Rgba p = At(*tile, x, y);
        if (Clear(p)) continue;
        EXPECT_LE(std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}), 2) << x << "," << y;
        // Counts light samples, since a tile that was grey but dark throughout would pass the
        // check above.
        light += p.r >= 190 ? 1 : 0;
      }
    }
    EXPECT_GT(light, 0);
  }
  for (std::size_t i = 0; i < art.allNewBgColors.size(); ++i) {
    EXPECT_EQ(art.allNewBgColors[i].a, 1.0f);
    // Starting at i + 1 compares each pair of colours once and no colour with itself.
    for (std::size_t j = i + 1; j < art.allNewBgColors.size(); ++j) {
      EXPECT_FALSE(art.allNewBgColors[i] == art.allNewBgColors[j]) << i << " and " << j;
    }
  }
}

TEST(BackgroundArtTest, TheFadeRunsFromClearAtTheTopToOpaqueAtTheBottom) {
  const eng::Sprite& fade = *game::GetBackgroundArt().newBgFade;
  EXPECT_NEAR(fade.WorldSize().y, 14.0f, 0.1f);
  const int x = Width(fade) / 2;
  EXPECT_LE(At(fade, x, 0).a, 5);
  EXPECT_GE(At(fade, x, Height(fade) - 1).a, 250);
  // Equal neighbours are allowed, so alpha may hold level but must not drop from one row to the
  // next.
  for (int y = 1; y < Height(fade); ++y) EXPECT_GE(At(fade, x, y).a, At(fade, x, y - 1).a) << y;
}

TEST(BackgroundArtTest, SunsAndMoonsAreSolidDiscsInASoftGlow) {
  const game::BackgroundArt& art = game::GetBackgroundArt();
  std::vector<eng::SpriteRef> bodies = art.suns;
  bodies.insert(bodies.end(), art.moons.begin(), art.moons.end());
  for (const eng::SpriteRef& body : bodies) {
    SCOPED_TRACE(body->name);
    EXPECT_NEAR(body->WorldSize().x, 2.6f, 0.2f);
    // The crescent is lit on its left, the others all over.
    EXPECT_TRUE(Opaque(At(*body, Width(*body) / 2 - Width(*body) / 5, Height(*body) / 2)));
    EXPECT_TRUE(Clear(At(*body, 0, 0)));
    // These are the faint pixels between the clear and the solid ones; they must fill over a fifth
    // of the sprite's rectangle.
    const int glow = CountWhere(*body, [](const Rgba& p) { return p.a > 5 && p.a < 200; });
    EXPECT_GT(glow, Width(*body) * Height(*body) / 5);
  }
}

TEST(BackgroundArtTest, LightRaysAreTranslucentWhite) {
  for (const eng::SpriteRef& rays : game::GetBackgroundArt().lightRays) {
    SCOPED_TRACE(rays->name);
    int lit = 0;
    for (int y = 0; y < Height(*rays); y += 3) {
      for (int x = 0; x < Width(*rays); x += 3) {
        const Rgba p = At(*rays, x, y);
        if (p.a < 8) continue;  // too faint for its colour to survive rounding
        ++lit;
        EXPECT_GE(std::min({p.r, p.g, p.b}), 245) << x << "," << y;
        EXPECT_LT(p.a, 250) << x << "," << y;
      }
    }
    // Without this, a picture whose samples all fell below the alpha cut would pass unexamined.
    EXPECT_GT(lit, 100);
  }
}

TEST(BackgroundArtTest, DrawingAgainGivesTheSamePixels) {
  const game::BackgroundArt fresh = game::BuildBackgroundArt();
  ExpectSameSprites(fresh.All(), game::GetBackgroundArt().All());
  EXPECT_EQ(fresh.allNewBgColors, game::GetBackgroundArt().allNewBgColors);
}

}  // namespace
