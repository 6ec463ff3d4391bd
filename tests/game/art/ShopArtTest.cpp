/*
 * Checks the shop's sprites against the pixel sizes its layout relies on, then samples points that
 * show how the pieces stack: an open frame, a dimming cover and a button that sinks. Most
 * coordinates are fixed pixels, so they hold only for the sizes in the first test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/art/ShopArt.h"
#include "tests/game/art/ArtProbe.h"

namespace {

using namespace art_probe;

TEST(ShopArtTest, EveryPieceHasTheSizeTheShopLaysItOutBy) {
  const game::ShopArt& shop = game::GetShopArt();
  // Sizes are in pixels, not world units.
  const struct {
    const char* what;
    eng::SpriteRef sprite;
    int width;
    int height;
  } pieces[] = {
      {"ballTile", shop.ballTile, 230, 230},
      {"lockCover", shop.lockCover, 230, 230},
      {"selectorFrame", shop.selectorFrame, 250, 250},
      {"videoBadge", shop.videoBadge.normal, 210, 76},
      {"videoBadgePressed", shop.videoBadge.pressed, 210, 76},
      {"selectionDot", shop.selectionDot, 32, 32},
      {"dotSlot", shop.dotSlot, 20, 20},
  };
  for (const auto& p : pieces) {
    SCOPED_TRACE(p.what);
    ASSERT_TRUE(p.sprite);
    EXPECT_EQ(Width(*p.sprite), p.width);
    EXPECT_EQ(Height(*p.sprite), p.height);
  }
}

TEST(ShopArtTest, TheFrameIsOpenInTheMiddleSoTheBallShowsThrough) {
  const eng::Sprite& frame = *game::GetShopArt().selectorFrame;
  EXPECT_TRUE(Clear(Centre(frame)));
  // Well above the centre yet still inside the band, so the opening is more than a small hole.
  EXPECT_TRUE(Clear(At(frame, 125, 60)));
  EXPECT_TRUE(Opaque(At(frame, 12, 125))) << "the gold band down its left side";
}

TEST(ShopArtTest, TheLockCoverDimsWhatIsUnderItAndCarriesASolidPadlockAboveTheBadgeArea) {
  const eng::Sprite& cover = *game::GetShopArt().lockCover;
  // A spot on the cover away from the padlock.
  const Rgba glass = At(cover, 40, 200);
  // Bounded on both sides: dark enough to dim, yet not opaque.
  EXPECT_GT(glass.a, 120);
  EXPECT_LT(glass.a, 250) << "the ball stays faintly visible";
  EXPECT_LT(glass.r + glass.g + glass.b, 60);
  const Rgba padlock = At(cover, 92, 95);
  EXPECT_TRUE(Opaque(padlock));
  EXPECT_GT(padlock.r, 180) << "gold";
}

TEST(ShopArtTest, ThePressedBadgeSinksOntoItsLip) {
  const game::ButtonArt& badge = game::GetShopArt().videoBadge;
  // The same point near the top edge is covered by the raised face and bare once the face has
  // moved down.
  EXPECT_TRUE(Opaque(At(*badge.normal, 105, 5)));
  EXPECT_TRUE(Clear(At(*badge.pressed, 105, 5)));
}

TEST(ShopArtTest, EveryPieceHasItsOwnNameAndDrawingAgainGivesTheSamePixels) {
  std::set<std::string> names;
  for (const eng::SpriteRef& s : game::GetShopArt().All()) EXPECT_TRUE(names.insert(s->name).second) << s->name;
  ExpectSameSprites(game::BuildShopArt().All(), game::GetShopArt().All());
}

}  // namespace
