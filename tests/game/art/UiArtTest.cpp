/*
 * Checks the interface sprites against the pixel sizes the scene lays them out by, and samples
 * points that show each one's shape and colour. Pieces is the central table: it drives the size
 * and centre checks, and its length also fixes how many sprites the whole set may hold. The other
 * tests look at relations between pieces, such as a fill inside its frame, a lid on its box or a
 * pressed button beside the normal one.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/art/UiArt.h"
#include "tests/game/art/ArtProbe.h"

namespace {

using namespace art_probe;

// What the centre pixel should be: opaque, fully open, or left unchecked for sprites where neither
// is required.
enum class Middle { Solid, Open, Either };

// One row of the size table, in pixels.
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
      {"treasureBoxBase", ui.treasureBoxBase, 280, 200, Middle::Solid},
      {"treasureBoxLid", ui.treasureBoxLid, 300, 120, Middle::Solid},
      {"boxGlow", ui.boxGlow, 480, 480, Middle::Solid},
      {"rewardPlatform", ui.rewardPlatform, 320, 120, Middle::Solid},
      {"trackStep", ui.trackStep, 72, 72, Middle::Either},
      {"trackStepDone", ui.trackStepDone, 72, 72, Middle::Solid},
      {"videoIcon", ui.videoIcon, 96, 96, Middle::Solid},
      {"helpHand", ui.helpHand, 200, 240, Middle::Solid},
  };
  // The arrows share one label and size, so this row adds as many entries as the list holds.
  for (const eng::SpriteRef& arrow : ui.helpArrows) pieces.push_back({"helpArrow", arrow, 120, 120, Middle::Solid});
  // Pointers to the buttons keep the tuples light; both faces of each button are then added under
  // the same label.
  for (auto [what, button, w, h] : {std::tuple{"greenButton", &ui.greenButton, 480, 160},
                                    {"blueButton", &ui.blueButton, 480, 160},
                                    {"orangeButton", &ui.orangeButton, 480, 160},
                                    {"redButton", &ui.redButton, 480, 160},
                                    {"roundButton", &ui.roundButton, 200, 200}}) {
    pieces.push_back({what, button->normal, w, h, Middle::Solid});
    // The pressed face keeps the full size of the normal one, so swapping the two moves nothing in
    // the layout.
    pieces.push_back({what, button->pressed, w, h, Middle::Solid});
  }
  return pieces;
}

TEST(UiArtTest, EveryPieceHasItsLayoutSizeAndIsSolidWhereItShouldBe) {
  for (const Piece& p : Pieces(game::GetUiArt())) {
    SCOPED_TRACE(p.what);
    // Fatal, because the checks below dereference the sprite.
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
    // Eight pixels below the top edge the normal face is solid and the pressed one is already
    // gone, while the pressed sprite stays solid eight pixels above its bottom edge. The face
    // moves within the sprite.
    EXPECT_TRUE(Opaque(At(*b->normal, x, 8)));
    EXPECT_TRUE(Clear(At(*b->pressed, x, 8)));
    EXPECT_TRUE(Opaque(At(*b->pressed, x, Height(*b->pressed) - 8)));
  }
}

TEST(UiArtTest, TheFillAndFollowerCoverTheFramesTrackInTheirOwnColours) {
  const game::UiArt& ui = game::GetUiArt();
  constexpr int kInset = 18;  // as the header places them
  // The fill leaves the inset free on both sides: 724 + 2 * 18 = 760 across and 60 + 2 * 18 = 96
  // down.
  EXPECT_EQ(Width(*ui.healthBarFill) + 2 * kInset, Width(*ui.healthBarFrame));
  EXPECT_EQ(Height(*ui.healthBarFill) + 2 * kInset, Height(*ui.healthBarFrame));
  // Four pixels inside the track's left end at mid height, which is x = 22, y = 48 in a frame of
  // 760 by 96.
  const Rgba track = At(*ui.healthBarFrame, kInset + 4, Height(*ui.healthBarFrame) / 2);
  EXPECT_LT(track.r + track.g + track.b, 60);
  const Rgba fill = Centre(*ui.healthBarFill);
  const Rgba follower = Centre(*ui.healthBarFollower);
  // The fill leans to green and the follower to red, so the two stay apart when one shows behind
  // the other.
  EXPECT_GT(fill.g, fill.r + 60);
  EXPECT_GT(follower.r, follower.g + 60);
  EXPECT_TRUE(Clear(At(*ui.healthBarFill, 0, 0)));  // round ends
}

TEST(UiArtTest, TheHitFlashIsRedRoundTheEdgesAndClearInTheMiddle) {
  const eng::Sprite& flash = *game::GetUiArt().hitFlash;
  EXPECT_TRUE(Clear(Centre(flash)));
  const Rgba corner = At(flash, 0, 0);
  EXPECT_GT(corner.a, 180);
  // Compares channels rather than fixing a shade: red must be more than three times green.
  EXPECT_GT(corner.r, 3 * corner.g);
  // The alpha falls from the left edge to a quarter of the way in, so the flash fades instead of
  // ending in a hard border.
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
          // The smallest channel must reach 235, which holds all three near white.
          EXPECT_GE(std::min({p.r, p.g, p.b}), 235) << x << "," << y;
        }
      }
    }
  }
}

// The scene cannot turn an interface image, so each arrow is drawn pointing its own way.
TEST(UiArtTest, TheFourHelpArrowsPointUpRightDownAndLeft) {
  const std::vector<eng::SpriteRef>& arrows = game::GetUiArt().helpArrows;
  // Fatal, as ways has four entries and a longer list would index past it.
  ASSERT_EQ(arrows.size(), 4u);
  // Canvas directions, y down, in the order of the list.
  const glm::ivec2 ways[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  // The middle of an arrow sprite of 120 by 120 pixels.
  const glm::ivec2 centre{60, 60};
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    SCOPED_TRACE(i);
    const eng::Sprite& arrow = *arrows[i];
    const glm::ivec2 ahead = ways[i];
    // A quarter turn of ahead. For the arrow pointing up, ahead is (0, -1) and side is (1, 0).
    const glm::ivec2 side{-ahead.y, ahead.x};
    const auto at = [&](glm::ivec2 p) { return At(arrow, p.x, p.y); };
    // Wide at the head, narrow along the shaft behind it.
    const glm::ivec2 head = centre + 16 * ahead;
    // For the arrow pointing up, head is (60, 44) and tail is (60, 106). Points 30 pixels to
    // either side, x = 30 and 90, are then solid at the head and clear at the tail.
    const glm::ivec2 tail = centre - 46 * ahead;
    EXPECT_TRUE(Opaque(at(head + 30 * side)));
    EXPECT_TRUE(Opaque(at(head - 30 * side)));
    EXPECT_TRUE(Opaque(at(tail)));
    EXPECT_TRUE(Clear(at(tail + 30 * side)));
    EXPECT_TRUE(Clear(at(tail - 30 * side)));
  }
}

TEST(UiArtTest, TheLidIsWideEnoughToCloseTheBoxAndTheGlowFadesToItsEdge) {
  const game::UiArt& ui = game::GetUiArt();
  // A lid at least as wide as the base leaves no gap at the sides when it closes.
  EXPECT_GE(Width(*ui.treasureBoxLid), Width(*ui.treasureBoxBase));
  EXPECT_TRUE(Clear(At(*ui.treasureBoxLid, 4, 4))) << "the dome leaves its top corners open";
  const eng::Sprite& glow = *ui.boxGlow;
  EXPECT_TRUE(Clear(At(glow, 0, 0)));
  // Stronger at the centre than 30 pixels below the top edge, so the glow weakens outwards.
  EXPECT_GT(Centre(glow).a, At(glow, Width(glow) / 2, 30).a);
}

TEST(UiArtTest, EveryPieceHasItsOwnName) {
  std::set<std::string> names;
  for (const eng::SpriteRef& s : game::GetUiArt().All()) EXPECT_TRUE(names.insert(s->name).second) << s->name;
  // Ties the table to the art: a sprite added to All needs a row in Pieces as well, or this count
  // no longer matches.
  EXPECT_EQ(names.size(), Pieces(game::GetUiArt()).size() + 1);  // and the hit flash
}

TEST(UiArtTest, DrawingAgainGivesTheSamePixels) { ExpectSameSprites(game::BuildUiArt().All(), game::GetUiArt().All()); }

}  // namespace
