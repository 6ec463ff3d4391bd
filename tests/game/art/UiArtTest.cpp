#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/art/UiArt.h"
#include "tests/game/art/ArtProbe.h"

namespace {

using namespace art_probe;

enum class Middle { Solid, Open, Either };

struct Piece {
  const char* what;
  eng::SpriteRef sprite;
  int width;
  int height;
  Middle middle;
};

// The sizes the header promises, which the scene lays the interface out by.
std::vector<Piece> Pieces(const game::UiArt& ui) {
  std::vector<Piece> pieces{
      {"panelLarge", ui.panelLarge, 960, 1200, Middle::Solid},
      {"panelSmall", ui.panelSmall, 840, 520, Middle::Solid},
      {"healthBarFrame", ui.healthBarFrame, 760, 96, Middle::Solid},
      {"healthBarFill", ui.healthBarFill, 724, 60, Middle::Solid},
      {"healthBarFollower", ui.healthBarFollower, 724, 60, Middle::Solid},
      {"healthBarFrozen", ui.healthBarFrozen, 760, 96, Middle::Either},
      {"joystickBase", ui.joystickBase, 360, 360, Middle::Either},
      {"joystickKnob", ui.joystickKnob, 160, 160, Middle::Solid},
      {"killStar", ui.killStar, 160, 160, Middle::Solid},
      {"killStarSlot", ui.killStarSlot, 160, 160, Middle::Either},
      {"speechBubble", ui.speechBubble, 440, 280, Middle::Solid},
      {"shield", ui.shield, 256, 256, Middle::Solid},
      {"lightning", ui.lightning, 160, 420, Middle::Solid},
      {"stageBanner", ui.stageBanner, 960, 240, Middle::Solid},
      {"pauseIcon", ui.pauseIcon, 128, 128, Middle::Open},
      {"homeIcon", ui.homeIcon, 128, 128, Middle::Solid},
      {"replayIcon", ui.replayIcon, 128, 128, Middle::Open},
  };
  for (auto [what, button, w, h] : {std::tuple{"greenButton", &ui.greenButton, 480, 160},
                                    {"blueButton", &ui.blueButton, 480, 160},
                                    {"orangeButton", &ui.orangeButton, 480, 160},
                                    {"redButton", &ui.redButton, 480, 160},
                                    {"roundButton", &ui.roundButton, 200, 200}}) {
    pieces.push_back({what, button->normal, w, h, Middle::Solid});
    pieces.push_back({what, button->pressed, w, h, Middle::Solid});
  }
  return pieces;
}

TEST(UiArtTest, EveryPieceHasItsLayoutSizeAndIsSolidWhereItShouldBe) {
  for (const Piece& p : Pieces(game::GetUiArt())) {
    SCOPED_TRACE(p.what);
    ASSERT_TRUE(p.sprite);
    EXPECT_EQ(Width(*p.sprite), p.width);
    EXPECT_EQ(Height(*p.sprite), p.height);
    EXPECT_GT(CountWhere(*p.sprite, [](const Rgba& px) { return px.a > 100; }), 0);
    if (p.middle == Middle::Solid) {
      EXPECT_TRUE(Opaque(Centre(*p.sprite)));
    } else if (p.middle == Middle::Open) {
      EXPECT_TRUE(Clear(Centre(*p.sprite)));
    }
  }
}

TEST(UiArtTest, ThePressedFaceSinksOntoItsLip) {
  const game::UiArt& ui = game::GetUiArt();
  for (const game::ButtonArt* b : {&ui.greenButton, &ui.blueButton, &ui.orangeButton, &ui.redButton, &ui.roundButton}) {
    SCOPED_TRACE(b->normal->name);
    const int x = Width(*b->normal) / 2;
    EXPECT_TRUE(Opaque(At(*b->normal, x, 8)));
    EXPECT_TRUE(Clear(At(*b->pressed, x, 8)));
    EXPECT_TRUE(Opaque(At(*b->pressed, x, Height(*b->pressed) - 8)));
  }
}

TEST(UiArtTest, TheFillAndFollowerCoverTheFramesTrackInTheirOwnColours) {
  const game::UiArt& ui = game::GetUiArt();
  constexpr int kInset = 18;  // as the header places them
  EXPECT_EQ(Width(*ui.healthBarFill) + 2 * kInset, Width(*ui.healthBarFrame));
  EXPECT_EQ(Height(*ui.healthBarFill) + 2 * kInset, Height(*ui.healthBarFrame));
  const Rgba track = At(*ui.healthBarFrame, kInset + 4, Height(*ui.healthBarFrame) / 2);
  EXPECT_LT(track.r + track.g + track.b, 60);
  const Rgba fill = Centre(*ui.healthBarFill);
  const Rgba follower = Centre(*ui.healthBarFollower);
  EXPECT_GT(fill.g, fill.r + 60);
  EXPECT_GT(follower.r, follower.g + 60);
  EXPECT_TRUE(Clear(At(*ui.healthBarFill, 0, 0)));  // round ends
}

TEST(UiArtTest, TheHitFlashIsRedRoundTheEdgesAndClearInTheMiddle) {
  const eng::Sprite& flash = *game::GetUiArt().hitFlash;
  EXPECT_TRUE(Clear(Centre(flash)));
  const Rgba corner = At(flash, 0, 0);
  EXPECT_GT(corner.a, 180);
  EXPECT_GT(corner.r, 3 * corner.g);
  EXPECT_GT(At(flash, 0, Height(flash) / 2).a, At(flash, Width(flash) / 4, Height(flash) / 2).a);
}

TEST(UiArtTest, IconsAreWhiteForTinting) {
  const game::UiArt& ui = game::GetUiArt();
  for (const eng::SpriteRef& icon : {ui.pauseIcon, ui.homeIcon, ui.replayIcon}) {
    SCOPED_TRACE(icon->name);
    for (int y = 0; y < Height(*icon); ++y) {
      for (int x = 0; x < Width(*icon); ++x) {
        const Rgba p = At(*icon, x, y);
        // Solid areas are white, but for a trace of the drop shadow along their rims.
        if (Opaque(p)) {
          EXPECT_GE(std::min({p.r, p.g, p.b}), 235) << x << "," << y;
        }
      }
    }
  }
}

TEST(UiArtTest, EveryPieceHasItsOwnName) {
  std::set<std::string> names;
  for (const eng::SpriteRef& s : game::GetUiArt().All()) EXPECT_TRUE(names.insert(s->name).second) << s->name;
  EXPECT_EQ(names.size(), Pieces(game::GetUiArt()).size() + 1);  // and the hit flash
}

TEST(UiArtTest, DrawingAgainGivesTheSamePixels) { ExpectSameSprites(game::BuildUiArt().All(), game::GetUiArt().All()); }

}  // namespace
