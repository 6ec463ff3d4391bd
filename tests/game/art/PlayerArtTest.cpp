/*
 * Checks the sprites of the player's ball, chain and grip by sampling their pixels and world
 * sizes. The skin lists must match the counts in PrefKeys, and the skins within a list must differ
 * visibly. Shape is tested at a few telling points, such as the centre, the corners and the top
 * spike, so the drawing may change in detail.
 */
#include <gtest/gtest.h>

#include "game/art/PlayerArt.h"
#include "game/foundation/PrefKeys.h"
#include "tests/game/art/ArtProbe.h"

namespace {

using namespace art_probe;

TEST(PlayerArtTest, ThereIsASpriteForEveryStoredSkinNumber) {
  const game::PlayerArt& art = game::GetPlayerArt();
  // A skin number in range can then index its list directly, so raising a count in PrefKeys
  // requires another sprite here.
  EXPECT_EQ(art.ballSkins.size(), static_cast<std::size_t>(game::PrefKeys::kBallSkinCount));
  EXPECT_EQ(art.chainSkins.size(), static_cast<std::size_t>(game::PrefKeys::kChainSkinCount));
}

TEST(PlayerArtTest, BallsAreSolidSpikedDiscsAboutSevenTenthsOfAUnitAcross) {
  for (const eng::SpriteRef& ball : game::GetPlayerArt().ballSkins) {
    SCOPED_TRACE(ball->name);
    EXPECT_NEAR(ball->WorldSize().x, 0.7f, 0.05f);
    EXPECT_FLOAT_EQ(ball->WorldSize().x, ball->WorldSize().y);
    // The width serves for both axes, as the ball has just been checked to be square.
    const int size = Width(*ball);
    EXPECT_TRUE(Opaque(Centre(*ball)));
    // The first spike of every skin points straight up, well clear of the body.
    EXPECT_TRUE(Opaque(At(*ball, size / 2, size / 10)));
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
      EXPECT_TRUE(Clear(At(*ball, x, y))) << "corner " << x << "," << y;
    }
  }
}

TEST(PlayerArtTest, ChainLinksStandUprightRoundAnOpenMiddle) {
  for (const eng::SpriteRef& link : game::GetPlayerArt().chainSkins) {
    SCOPED_TRACE(link->name);
    EXPECT_NEAR(link->WorldSize().y, 0.25f, 0.01f);
    EXPECT_NEAR(link->WorldSize().x, 0.125f, 0.01f);
    EXPECT_TRUE(Clear(Centre(*link)));
    // Metal crosses the long axis above and below the hole.
    auto solidIn = [&](int fromY, int toY) {
      for (int y = fromY; y < toY; ++y) {
        if (Opaque(At(*link, Width(*link) / 2, y))) return true;
      }
      return false;
    };
    // The top quarter and the bottom quarter: rows 0 to 15 and 48 to 63 of a link 64 pixels high.
    EXPECT_TRUE(solidIn(0, Height(*link) / 4));
    EXPECT_TRUE(solidIn(3 * Height(*link) / 4, Height(*link)));
  }
}

TEST(PlayerArtTest, EverySkinLooksDifferentFromEveryOther) {
  const game::PlayerArt& art = game::GetPlayerArt();
  for (const auto* skins : {&art.ballSkins, &art.chainSkins}) {
    for (std::size_t i = 0; i < skins->size(); ++i) {
      for (std::size_t j = i + 1; j < skins->size(); ++j) {
        EXPECT_GT(MeanDifference(*(*skins)[i], *(*skins)[j]), 4.0) << (*skins)[i]->name << " vs " << (*skins)[j]->name;
      }
    }
  }
}

TEST(PlayerArtTest, TheGripIsASolidDisc) {
  const eng::Sprite& pivot = *game::GetPlayerArt().pivot;
  EXPECT_TRUE(Opaque(Centre(pivot)));
  EXPECT_TRUE(Clear(At(pivot, 0, 0)));
}

TEST(PlayerArtTest, DrawingAgainGivesTheSamePixels) {
  ExpectSameSprites(game::BuildPlayerArt().All(), game::GetPlayerArt().All());
}

}  // namespace
