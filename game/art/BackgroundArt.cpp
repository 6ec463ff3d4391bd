/*
 * Paints the backdrops: sixteen tiles that stack vertically without a visible join, and single
 * sprites for a fade, suns, moons and light rays. BuildBackgroundArt wraps each tile painter in a
 * texture that calls it later with a seeded Tile, while the single sprites are painted at once
 * through RunInTurn. Shapes placed at random go through DrawWrapped where they may cross the top
 * or bottom edge; regular patterns instead use spacings that divide the tile. Painters lay down
 * the ground first, then detail, and finish with SideShade over everything. The finished set is
 * handed out through BackgroundArtCache.
 */
#include "game/art/BackgroundArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/VectorArt.h"
#include "game/art/ArtColors.h"
#include "game/art/ArtJobs.h"
#include "game/art/ArtShapes.h"
#include "game/art/BuiltOncePerRun.h"

namespace game {
namespace {

using eng::Color;
using eng::VectorArt;

// Half the reference screen's resolution is plenty for soft backdrops and keeps
// start-up quick; the renderer smooths them when it scales them up.
constexpr int kTileWidth = 576;
constexpr int kTileHeight = 960;
constexpr float kTileWorldHeight = 14.0f;
// 960 / 14 is about 68.6 pixels per world unit, which makes the 576 pixel width 8.4 units. Sprites
// painted at a reduced size divide this figure by the same factor to keep their size in the world.
constexpr float kTilePixelsPerUnit = static_cast<float>(kTileHeight) / kTileWorldHeight;
constexpr float kW = static_cast<float>(kTileWidth);
constexpr float kH = static_cast<float>(kTileHeight);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// One tile being painted, with its own random stream so tiles never disturb each other.
struct Tile {
  // Both are borrowed, so the canvas and the generator must outlive the painter's call.
  VectorArt& art;
  eng::Random& random;

  // Each of these helpers advances the one stream, so adding, dropping or reordering a call in a
  // painter changes everything placed after it in that tile, though not in other tiles.
  float X() { return random.Range(0.0f, kW); }
  float Y() { return random.Range(0.0f, kH); }
  float Between(float low, float high) { return random.Range(low, high); }
  // Painters index arrays of `count` entries with the result, so they depend on the integer Range
  // leaving out its upper end.
  int Pick(int count) { return random.Range(0, count); }
};

// Darker left and right edges, which stack vertically by themselves.
void SideShade(VectorArt& art, float strength) {
  const Color dark = WithAlpha(Color::Black(), strength);
  // The clear end is black too, so the gradient changes in opacity alone and shows no tinted band
  // where it meets the ground.
  const Color clear = WithAlpha(Color::Black(), 0.0f);
  art.LinearGradientRect(0.0f, 0.0f, 0.28f * kW, kH, dark, clear, true)
      .LinearGradientRect(0.72f * kW, 0.0f, 0.28f * kW, kH, clear, dark, true);
}

// Large faint blotches that break up a flat ground colour.
void Patches(Tile& t, int count, const Color& light, const Color& dark) {
  for (int i = 0; i < count; ++i) {
    // The random values are drawn before DrawWrapped because its callback can run more than once,
    // and both copies must match for the seam to close. A blotch at y 30 with radius 100 crosses
    // the top edge, so it is painted again at y 990 and its upper part shows at the bottom of the
    // tile.
    const float x = t.X();
    const float y = t.Y();
    const float r = t.Between(40.0f, 120.0f);
    const Color c = i % 2 == 0 ? light : dark;
    DrawWrapped(y, r, kH, [&](float dy) { t.art.Circle(x, y + dy, r, c); });
  }
}

void PaintMeadow(Tile& t) {
  t.art.Fill(Rgb(0x5BAE4C));
  Patches(t, 16, Rgb(0x7CC45E, 0.22f), Rgb(0x3E8C38, 0.18f));
  for (int i = 0; i < 90; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float h = t.Between(9.0f, 17.0f);
    const Color blade = i % 3 == 0 ? Rgb(0x8FD16A) : Rgb(0x3C8433);
    // The blades rise from y to y - h. Below y there is only half the 3 pixel stroke, which the
    // margin inside DrawWrapped covers.
    DrawWrapped(y, h, kH, [&](float dy) {
      for (float lean : {-0.6f, 0.0f, 0.6f}) t.art.Line(x, y + dy, x + lean * h, y + dy - h, blade, 3.0f);
    });
  }
  constexpr std::array<std::uint32_t, 4> petals{0xFFFFFF, 0xFFE066, 0xFF9EC4, 0xB9A7FF};
  for (int i = 0; i < 22; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const Color petal = Rgb(petals[static_cast<std::size_t>(t.Pick(4))]);
    // Petal centres lie 5.5 out and have a radius of 4.5, so a flower extends 10 pixels, inside
    // the reach of 12. A larger flower needs a larger reach or it is cut at the seam.
    DrawWrapped(y, 12.0f, kH, [&](float dy) {
      for (int k = 0; k < 5; ++k) {
        const glm::vec2 p = OnCircle({x, y + dy}, 5.5f, 72.0f * static_cast<float>(k));
        t.art.Circle(p.x, p.y, 4.5f, petal);
      }
      t.art.Circle(x, y + dy, 3.5f, Rgb(0xF2A72E));
    });
  }
  // Shading goes on last so that it darkens the grass and flowers near the sides as well as the
  // ground.
  SideShade(t.art, 0.25f);
}

void PaintDesert(Tile& t) {
  t.art.Fill(Rgb(0xE5C27F));
  Patches(t, 10, Rgb(0xF3D9A0, 0.3f), Rgb(0xC9A060, 0.15f));
  for (int i = 0; i < 12; ++i) {
    // Twelve evenly spaced rows, 80 pixels apart, with centres from 40 to 920. The gap across the
    // seam is 80 as well. An amplitude of at most 16 keeps neighbouring ripples from touching.
    const float y0 = (static_cast<float>(i) + 0.5f) * kH / 12.0f;
    const float amplitude = t.Between(8.0f, 16.0f);
    const float waves = static_cast<float>(1 + t.Pick(3));
    const float phase = t.Between(0.0f, kTwoPi);
    std::vector<glm::vec2> ripple;
    for (int step = 0; step <= 48; ++step) {
      const float x = kW * static_cast<float>(step) / 48.0f;
      ripple.push_back({x, y0 + amplitude * std::sin(kTwoPi * waves * x / kW + phase)});
    }
    DrawWrapped(y0, amplitude + 8.0f, kH, [&](float dy) {
      // The pale line sits 4 pixels above the dark one, so each ripple looks like a low ridge lit
      // from above.
      Polyline(t.art, Offset(ripple, {0.0f, dy - 4.0f}), Rgb(0xF6E2B4, 0.8f), 3.0f);
      Polyline(t.art, Offset(ripple, {0.0f, dy}), Rgb(0xC39A5A, 0.7f), 4.0f);
    });
  }
  for (int i = 0; i < 26; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float r = t.Between(3.0f, 8.0f);
    DrawWrapped(y, r, kH, [&](float dy) {
      t.art.Circle(x, y + dy, r, Rgb(0xA98253), Rgb(0x7D5C36), 1.5f)
          .Circle(x - 0.3f * r, y + dy - 0.3f * r, 0.35f * r, Rgb(0xD8B88A));
    });
  }
  for (int i = 0; i < 4; ++i) {
    const float x = t.Between(60.0f, kW - 60.0f);
    const float y = t.Y();
    // The lowest part is the shadow, 5 + 22 = 27 pixels below y, and the highest is the top clump
    // at 7 + 14 = 21 above, so a reach of 30 covers the bush.
    DrawWrapped(y, 30.0f, kH, [&](float dy) {
      // A round, low-contrast bush: nothing pointed, so it never reads as the spiky hazard.
      t.art.Circle(x + 4.0f, y + dy + 5.0f, 22.0f, Rgb(0x000000, 0.1f))
          .Circle(x - 9.0f, y + dy + 3.0f, 13.0f, Rgb(0x6F9A55, 0.8f))
          .Circle(x + 9.0f, y + dy + 3.0f, 13.0f, Rgb(0x6F9A55, 0.8f))
          .Circle(x, y + dy - 7.0f, 14.0f, Rgb(0x7FAA62, 0.8f));
    });
  }
  SideShade(t.art, 0.18f);
}

void PaintSea(Tile& t) {
  t.art.Fill(Rgb(0x1F6FB2));
  Patches(t, 12, Rgb(0x3C8FD0, 0.3f), Rgb(0x15508A, 0.3f));
  for (int i = 0; i < 46; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float span = t.Between(18.0f, 36.0f);
    std::vector<glm::vec2> crest;
    for (int step = 0; step <= 12; ++step) {
      const float f = static_cast<float>(step) / 12.0f;
      // One full sine wave, 2 * span wide and centred on x. It swings 6 pixels either way and the
      // stroke adds 2, which stays inside the reach of 10 used below.
      crest.push_back({x - span + 2.0f * span * f, y - 6.0f * std::sin(kTwoPi * f)});
    }
    DrawWrapped(y, 10.0f, kH, [&](float dy) {
      Polyline(t.art, Offset(crest, {0.0f, dy}), Rgb(0x7CC6F2, 0.65f), 4.0f);
    });
  }
  for (int i = 0; i < 22; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float r = t.Between(3.0f, 9.0f);
    DrawWrapped(y, r, kH, [&](float dy) {
      t.art.Circle(x, y + dy, r, Rgb(0xBFE6FF, 0.12f), Rgb(0xCFEFFF, 0.6f), 1.5f)
          .Circle(x - 0.35f * r, y + dy - 0.35f * r, 0.25f * r, Rgb(0xFFFFFF, 0.8f));
    });
  }
  for (int i = 0; i < 16; ++i) {
    const float x = t.X();
    const float y = t.Y();
    DrawWrapped(y, 8.0f, kH, [&](float dy) { t.art.Star(x, y + dy, 1.5f, 7.0f, 4, 0.0f, Rgb(0xFFFFFF, 0.55f)); });
  }
  SideShade(t.art, 0.3f);
}

void PaintDungeon(Tile& t) {
  t.art.Fill(Rgb(0x38343B));
  constexpr int kColumns = 6;
  constexpr int kRows = 12;  // even, so the staggered courses line up across the seam
  const float w = kW / kColumns;
  const float h = kH / kRows;
  for (int row = 0; row < kRows; ++row) {
    const float shift = row % 2 == 0 ? 0.0f : 0.5f * w;
    for (int column = -1; column < kColumns; ++column) {
      // Stones are 96 by 80 pixels. Odd rows move right by 48, so column -1 fills the half stone
      // left open at the left edge; in even rows that column lies wholly off the canvas, yet it
      // still uses up random values.
      const float x = shift + w * static_cast<float>(column);
      const float y = h * static_cast<float>(row);
      const Color stone = Shade(Rgb(0x726C78), t.Between(-0.18f, 0.12f));
      // The inset of 3 on each side leaves 6 pixels of mortar between stones. It does so across
      // the seam too, since the last row stops 3 short of the bottom and the first starts 3 below
      // the top, so stones need no wrapping.
      t.art.RoundedRect(x + 3.0f, y + 3.0f, w - 6.0f, h - 6.0f, 8.0f, stone)
          .Line(x + 10.0f, y + 6.0f, x + w - 10.0f, y + 6.0f, Shade(stone, 0.25f), 3.0f)
          .Line(x + 10.0f, y + h - 6.0f, x + w - 10.0f, y + h - 6.0f, Shade(stone, -0.3f), 3.0f);
      // About one stone in five is cracked. The crack spans 14 pixels sideways and at most 10 up
      // or down from its centre, and the margin of 20 keeps it on the stone's face.
      if (t.Pick(5) == 0) {
        const float cx = x + t.Between(20.0f, w - 20.0f);
        const float cy = y + t.Between(20.0f, h - 20.0f);
        Polyline(t.art, {{cx - 14.0f, cy - 10.0f}, {cx - 2.0f, cy}, {cx + 4.0f, cy - 6.0f}, {cx + 14.0f, cy + 8.0f}},
                 Shade(stone, -0.45f), 2.0f);
      }
    }
  }
  for (int i = 0; i < 9; ++i) {
    const float x = t.X();
    const float y = t.Y();
    DrawWrapped(y, 30.0f, kH, [&](float dy) {
      for (int k = 0; k < 5; ++k) {
        // Each clump is turned 10 degrees further than the one before, so the nine do not look
        // stamped from one shape.
        const glm::vec2 p = OnCircle({x, y + dy}, 12.0f, 72.0f * static_cast<float>(k) + 10.0f * static_cast<float>(i));
        t.art.Circle(p.x, p.y, 10.0f, Rgb(0x5E8B3A, 0.35f));
      }
    });
  }
  SideShade(t.art, 0.4f);
}

// A wandering line that starts at (x, y) and heads roughly along `heading`.
std::vector<glm::vec2> Wander(Tile& t, glm::vec2 start, float heading, int steps, float stride) {
  std::vector<glm::vec2> path{start};
  for (int i = 0; i < steps; ++i) {
    // The turn adds to the current heading and is not measured from the first one, so the line
    // bends and can drift well away from where it set out. The result has steps + 1 points, the
    // start included.
    heading += t.Between(-35.0f, 35.0f);
    path.push_back(OnCircle(path.back(), stride, heading));
  }
  return path;
}

// Finds the greatest vertical distance from y to a point of the path, for use as DrawWrapped's
// reach. Looking at the points is enough because a straight segment never goes beyond its ends. An
// empty path gives 0. The stroke's width is not counted, so callers add a margin for it.
float Reach(const std::vector<glm::vec2>& path, float y) {
  float reach = 0.0f;
  for (const glm::vec2& p : path) reach = std::max(reach, std::fabs(p.y - y));
  return reach;
}

void PaintLava(Tile& t) {
  t.art.Fill(Rgb(0x2B1D1A));
  Patches(t, 18, Rgb(0x4A332C, 0.5f), Rgb(0x150D0B, 0.4f));
  for (int i = 0; i < 11; ++i) {
    const glm::vec2 start{t.X(), t.Y()};
    const float heading = t.Between(0.0f, 360.0f);
    std::vector<glm::vec2> crack = Wander(t, start, heading, 9, 26.0f);
    // Reach is measured from start.y because that is the y DrawWrapped tests. The added 8, with
    // DrawWrapped's own margin of 4, covers the 9 pixels of half glow width. Nine strides of 26 go
    // at most 234 pixels, far less than a tile height, so one copy past each edge is enough.
    DrawWrapped(start.y, Reach(crack, start.y) + 8.0f, kH, [&](float dy) {
      const std::vector<glm::vec2> c = Offset(crack, {0.0f, dy});
      // Widest first: a faint glow, then the crack, then a bright core. Any other order would bury
      // the narrow strokes.
      Polyline(t.art, c, Rgb(0xFF5A1F, 0.22f), 18.0f);
      Polyline(t.art, c, Rgb(0xFF6A1A), 6.0f);
      Polyline(t.art, c, Rgb(0xFFD27A), 2.0f);
    });
  }
  for (int i = 0; i < 40; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float r = t.Between(1.5f, 3.5f);
    // The halo, three times the ember's radius, is the part that may cross the edge, so it sets
    // the reach.
    DrawWrapped(y, 3.0f * r, kH, [&](float dy) {
      t.art.Circle(x, y + dy, 3.0f * r, Rgb(0xFF7A2A, 0.2f)).Circle(x, y + dy, r, Rgb(0xFFB14A));
    });
  }
  SideShade(t.art, 0.45f);
}

// Draws six arms 60 degrees apart, each with two twigs that start 0.55 r out and branch off at 45
// degrees. The twig ends lie about 0.84 r from the centre, so the arms alone decide the extent and
// callers can pass r as the reach.
void Snowflake(VectorArt& art, glm::vec2 c, float r, const Color& colour) {
  for (int k = 0; k < 6; ++k) {
    const float a = 60.0f * static_cast<float>(k);
    const glm::vec2 tip = OnCircle(c, r, a);
    art.Line(c.x, c.y, tip.x, tip.y, colour, 2.0f);
    const glm::vec2 fork = OnCircle(c, 0.55f * r, a);
    for (float side : {-45.0f, 45.0f}) {
      const glm::vec2 end = OnCircle(fork, 0.35f * r, a + side);
      art.Line(fork.x, fork.y, end.x, end.y, colour, 1.5f);
    }
  }
}

void PaintSnow(Tile& t) {
  t.art.Fill(Rgb(0xE3F1FA));
  Patches(t, 14, Rgb(0xFFFFFF, 0.45f), Rgb(0xB7D4E8, 0.22f));
  for (int i = 0; i < 8; ++i) {
    const glm::vec2 start{t.X(), t.Y()};
    const float heading = t.Between(0.0f, 360.0f);
    std::vector<glm::vec2> crack = Wander(t, start, heading, 6, 22.0f);
    DrawWrapped(start.y, Reach(crack, start.y) + 4.0f, kH, [&](float dy) {
      Polyline(t.art, Offset(crack, {0.0f, dy}), Rgb(0x9CC6E2), 2.5f);
      // The white copy, 1.5 pixels right and down, gives the crack a bright lower lip, as if it
      // were cut into the ice.
      Polyline(t.art, Offset(crack, {1.5f, dy + 1.5f}), Rgb(0xFFFFFF), 1.5f);
    });
  }
  for (int i = 0; i < 34; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float r = t.Between(5.0f, 12.0f);
    DrawWrapped(y, r, kH, [&](float dy) { Snowflake(t.art, {x, y + dy}, r, Rgb(0xA9CDE6)); });
  }
  SideShade(t.art, 0.12f);
}

void PaintForest(Tile& t) {
  t.art.Fill(Rgb(0x2E5E34));
  Patches(t, 14, Rgb(0x3F7A3E, 0.35f), Rgb(0x1E4224, 0.35f));
  for (int i = 0; i < 12; ++i) {
    const glm::vec2 start{t.X(), t.Y()};
    const float heading = t.Between(0.0f, 360.0f);
    // Twigs go down before the leaves and mushrooms, which may then lie over them.
    std::vector<glm::vec2> twig = Wander(t, start, heading, 3, 18.0f);
    DrawWrapped(start.y, Reach(twig, start.y) + 4.0f, kH, [&](float dy) {
      Polyline(t.art, Offset(twig, {0.0f, dy}), Rgb(0x6B4A2B), 3.5f);
    });
  }
  constexpr std::array<std::uint32_t, 4> greens{0x4F8F3F, 0x6FA64A, 0x8DBB55, 0x3B7335};
  for (int i = 0; i < 70; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float angle = t.Between(0.0f, 360.0f);
    const float size = t.Between(9.0f, 15.0f);
    const Color leaf = Rgb(greens[static_cast<std::size_t>(t.Pick(4))]);
    DrawWrapped(y, 2.0f * size, kH, [&](float dy) {
      const glm::vec2 c{x, y + dy};
      t.art.Polygon(Ellipse(c, {2.0f * size, 0.9f * size}, angle, 20), leaf, Shade(leaf, -0.35f), 1.5f);
      const glm::vec2 tip = OnCircle(c, 1.9f * size, angle);
      const glm::vec2 tail = OnCircle(c, 2.4f * size, angle + 180.0f);
      t.art.Line(tail.x, tail.y, tip.x, tip.y, Shade(leaf, -0.3f), 1.5f);
    });
  }
  for (int i = 0; i < 6; ++i) {
    const float x = t.X();
    const float y = t.Y();
    DrawWrapped(y, 16.0f, kH, [&](float dy) {
      t.art.Circle(x + 3.0f, y + dy + 4.0f, 13.0f, Rgb(0x000000, 0.2f))
          .Circle(x, y + dy, 13.0f, Rgb(0xD8392B), Rgb(0x7A1A12), 2.0f)
          .Circle(x - 5.0f, y + dy - 4.0f, 2.5f, Rgb(0xFFF3E0))
          .Circle(x + 4.0f, y + dy - 5.0f, 2.0f, Rgb(0xFFF3E0))
          .Circle(x + 2.0f, y + dy + 5.0f, 2.5f, Rgb(0xFFF3E0));
    });
  }
  SideShade(t.art, 0.35f);
}

void PaintSpace(Tile& t) {
  t.art.Fill(Rgb(0x121737));
  constexpr std::array<std::uint32_t, 3> clouds{0x7B3FBF, 0x2FA7B8, 0xC0407A};
  for (int i = 0; i < 9; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float r = t.Between(90.0f, 190.0f);
    // Colours go round by index, so the nine clouds split evenly into three of each and take no
    // random pick. The rim fades to the same hue at zero alpha, so clouds have no hard edge.
    const Color glow = Rgb(clouds[static_cast<std::size_t>(i) % clouds.size()], 0.32f);
    DrawWrapped(y, r, kH, [&](float dy) { t.art.RadialGradientCircle(x, y + dy, r, glow, WithAlpha(glow, 0.0f)); });
  }
  for (int i = 0; i < 170; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float r = t.Between(0.6f, 2.2f);
    const float a = t.Between(0.35f, 1.0f);
    DrawWrapped(y, r, kH, [&](float dy) { t.art.Circle(x, y + dy, r, Rgb(0xFFFFFF, a)); });
  }
  for (int i = 0; i < 14; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float r = t.Between(6.0f, 11.0f);
    DrawWrapped(y, r, kH, [&](float dy) {
      t.art.RadialGradientCircle(x, y + dy, 2.0f * r, Rgb(0xBFD7FF, 0.4f), Rgb(0xBFD7FF, 0.0f))
          .Star(x, y + dy, 0.18f * r, r, 4, 0.0f, Rgb(0xFFFFFF));
    });
  }
  // The margins keep the planet and its ring, which reaches 62 pixels at most before its stroke,
  // clear of all four edges, so this group needs no wrapping.
  const float px = t.Between(120.0f, kW - 120.0f);
  const float py = t.Between(150.0f, kH - 150.0f);
  t.art.Polygon(Ellipse({px, py}, {62.0f, 14.0f}, -18.0f), Color::Clear(), Rgb(0xE8C27A, 0.8f), 5.0f)
      .Circle(px, py, 34.0f, Rgb(0xD9824B), Rgb(0x7A3A1E), 2.0f)
      .RadialGradientCircle(px - 10.0f, py - 10.0f, 24.0f, Rgb(0xFFD9A8, 0.7f), Rgb(0xFFD9A8, 0.0f));
  // The front half of the ring crosses over the planet.
  std::vector<glm::vec2> ring = Ellipse({px, py}, {62.0f, 14.0f}, -18.0f, 40);
  // The first 21 of 40 points run from 0 to 180 degrees with both ends included. With y pointing
  // down that is the lower half of the ring before it is tilted, the half that looks nearer. The
  // whole ring is already under the planet, so painting this half again puts it in front.
  std::vector<glm::vec2> front(ring.begin(), ring.begin() + 21);
  Polyline(t.art, front, Rgb(0xE8C27A), 5.0f);
  SideShade(t.art, 0.3f);
}

void PaintCandy(Tile& t) {
  t.art.Fill(Rgb(0xF7B7D2));
  constexpr float kSpacing = 80.0f;  // divides the tile height, so the dots repeat across the seam
  for (int row = 0; row < static_cast<int>(kH / kSpacing); ++row) {
    for (int column = -1; column <= static_cast<int>(kW / kSpacing); ++column) {
      // Odd rows move by half a spacing. There are 960 / 80 = 12 rows, an even number, so the last
      // row is odd and the next copy starts with an even one, which carries the stagger over the
      // seam. Row centres run from 40 to 920, so no dot of radius 17 touches the top or bottom
      // edge.
      const float x = kSpacing * (static_cast<float>(column) + (row % 2 == 0 ? 0.25f : 0.75f));
      const float y = kSpacing * (static_cast<float>(row) + 0.5f);
      t.art.Circle(x, y, 17.0f, Rgb(0xFFFFFF, 0.38f));
    }
  }
  constexpr std::array<std::uint32_t, 6> sprinkles{0xFF5E7E, 0xFFD23F, 0x4FC3F7, 0x7BD86B, 0xB388FF, 0xFFFFFF};
  for (int i = 0; i < 90; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float angle = t.Between(0.0f, 360.0f);
    const Color colour = Rgb(sprinkles[static_cast<std::size_t>(t.Pick(6))]);
    // The step from the sprinkle's middle to one end. Adding and subtracting it keeps the capsule
    // centred on (x, y) with its ends 14 pixels apart.
    const glm::vec2 half = OnCircle({0.0f, 0.0f}, 7.0f, angle);
    DrawWrapped(y, 10.0f, kH, [&](float dy) {
      t.art.Capsule(x - half.x, y + dy - half.y, x + half.x, y + dy + half.y, 3.2f, colour, Shade(colour, -0.3f), 1.0f);
    });
  }
  SideShade(t.art, 0.12f);
}

void PaintPlanks(Tile& t) {
  t.art.Fill(Rgb(0x3F2715));
  constexpr int kPlanks = 6;
  const float w = kW / kPlanks;
  for (int i = 0; i < kPlanks; ++i) {
    const float x = w * static_cast<float>(i);
    const Color wood = Shade(Rgb(0x9C6B3F), t.Between(-0.15f, 0.1f));
    // The board starts 10 pixels above the tile and ends 10 below it, so its rounded corners fall
    // outside and it runs straight through the seam.
    t.art.RoundedRect(x + 2.0f, -10.0f, w - 4.0f, kH + 20.0f, 4.0f, wood);
    for (int g = 0; g < 5; ++g) {
      // Five grain lines at 0.15 to 0.83 of the board's width. On a 96 pixel board that is about
      // 14 to 80, and the sway of 5 still leaves them on the wood.
      const float gx = x + w * (0.15f + 0.17f * static_cast<float>(g));
      const float waves = static_cast<float>(1 + t.Pick(3));
      const float phase = t.Between(0.0f, kTwoPi);
      std::vector<glm::vec2> grain;
      // Whole waves down the tile keep the grain continuous across the seam.
      for (int step = 0; step <= 40; ++step) {
        const float y = kH * static_cast<float>(step) / 40.0f;
        grain.push_back({gx + 5.0f * std::sin(kTwoPi * waves * y / kH + phase), y});
      }
      Polyline(t.art, grain, Shade(wood, -0.22f), 2.0f);
    }
    // The joint stays 60 pixels from the top and bottom, enough for the nails 12 above and below
    // it, so none of it has to be wrapped.
    const float seam = t.Between(60.0f, kH - 60.0f);
    t.art.Line(x + 3.0f, seam, x + w - 3.0f, seam, Rgb(0x3F2715), 4.0f);
    for (float side : {-1.0f, 1.0f}) {
      for (float nx : {x + 14.0f, x + w - 14.0f}) {
        t.art.Circle(nx, seam + side * 12.0f, 3.5f, Rgb(0x5B5B5B), Rgb(0x2A2A2A), 1.0f);
      }
    }
    const float ky = t.Between(80.0f, kH - 80.0f);
    const float kx = x + t.Between(0.3f * w, 0.7f * w);
    // The knot comes after the grain, so its dark middle covers the lines that would cross it. It
    // stays 80 pixels from the top and bottom edges and is only 20 tall to either side.
    t.art.Polygon(Ellipse({kx, ky}, {7.0f, 12.0f}, 0.0f), Shade(wood, -0.35f))
        .Polygon(Ellipse({kx, ky}, {12.0f, 20.0f}, 0.0f), Color::Clear(), Shade(wood, -0.25f), 2.0f);
  }
  SideShade(t.art, 0.35f);
}

void PaintCircuit(Tile& t) {
  t.art.Fill(Rgb(0x0E3A40));
  constexpr float kGrid = 48.0f;  // divides both sides of the tile
  for (float x = 0.0f; x <= kW; x += kGrid) t.art.Line(x, -2.0f, x, kH + 2.0f, Rgb(0x1B5A60, 0.5f), 1.0f);
  // Rows of the grid sit between the tile's edges, never on them.
  for (float y = 0.5f * kGrid; y < kH; y += kGrid) t.art.Line(-2.0f, y, kW + 2.0f, y, Rgb(0x1B5A60, 0.5f), 1.0f);
  const Color trace = Rgb(0x27B5A6);
  for (int i = 0; i < 22; ++i) {
    // Starts on a grid crossing: 576 / 48 gives 12 columns and 960 / 48 gives 20 rows, the rows
    // half a cell down to match the lines above. The legs are whole cells long, so each corner of
    // the trace lands on a crossing too.
    glm::vec2 p{kGrid * static_cast<float>(t.Pick(12)), kGrid * (static_cast<float>(t.Pick(20)) + 0.5f)};
    std::vector<glm::vec2> path{p};
    for (int k = 0; k < 4; ++k) {
      const int turn = t.Pick(4);
      const float length = kGrid * static_cast<float>(1 + t.Pick(3));
      const glm::vec2 step = turn == 0   ? glm::vec2(length, 0)
                             : turn == 1 ? glm::vec2(-length, 0)
                             : turn == 2 ? glm::vec2(0, length)
                                         : glm::vec2(0, -length);
      p += step;
      path.push_back(p);
    }
    // Four legs of up to three cells can go 576 pixels up or down, less than a tile height, so a
    // single shifted copy still closes the seam. The 8 makes room for the wide glow and the end
    // pads.
    DrawWrapped(path.front().y, Reach(path, path.front().y) + 8.0f, kH, [&](float dy) {
      const std::vector<glm::vec2> moved = Offset(path, {0.0f, dy});
      Polyline(t.art, moved, WithAlpha(trace, 0.25f), 10.0f);
      Polyline(t.art, moved, trace, 3.5f);
      // The pads come after the trace and are filled with the ground colour, so they cover its
      // ends and look like holes with a bright rim.
      for (const glm::vec2& end : {moved.front(), moved.back()}) {
        t.art.Circle(end.x, end.y, 6.0f, Rgb(0x0E3A40), Rgb(0x6FF0DC), 2.5f);
      }
    });
  }
  for (int i = 0; i < 5; ++i) {
    const float x = kGrid * static_cast<float>(1 + t.Pick(9));
    const float y = kGrid * (static_cast<float>(1 + t.Pick(17)) + 0.5f);
    DrawWrapped(y, 50.0f, kH, [&](float dy) {
      for (int pin = 0; pin < 4; ++pin) {
        // Pins sit at -27, -9, 9 and 27 from the chip's middle. Each is one line running 44 pixels
        // both ways; the body painted over it hides the middle and leaves 10 pixels showing above
        // and below.
        const float offset = -27.0f + 18.0f * static_cast<float>(pin);
        t.art.Line(x + offset, y + dy - 44.0f, x + offset, y + dy + 44.0f, Rgb(0xC9D3D6), 4.0f);
      }
      t.art.RoundedRect(x - 36.0f, y + dy - 34.0f, 72.0f, 68.0f, 6.0f, Rgb(0x1D2326), Rgb(0x3C474C), 2.0f)
          .Circle(x - 22.0f, y + dy - 20.0f, 4.0f, Rgb(0x3C474C));
    });
  }
  SideShade(t.art, 0.35f);
}

void PaintAutumn(Tile& t) {
  t.art.Fill(Rgb(0xB5703A));
  Patches(t, 14, Rgb(0xC98A4E, 0.35f), Rgb(0x8A4F28, 0.3f));
  constexpr std::array<std::uint32_t, 5> leaves{0xE0452B, 0xF2A33A, 0xF7C948, 0x9E3B1F, 0xD9682A};
  for (int i = 0; i < 48; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float r = t.Between(11.0f, 19.0f);
    const float angle = t.Between(0.0f, 360.0f);
    const Color leaf = Rgb(leaves[static_cast<std::size_t>(t.Pick(5))]);
    // The stem, at 1.5 r, is the longest part and decides the reach; the star itself ends at r.
    DrawWrapped(y, 1.6f * r, kH, [&](float dy) {
      const glm::vec2 c{x, y + dy};
      const glm::vec2 stem = OnCircle(c, 1.5f * r, angle + 180.0f);
      t.art.Line(c.x, c.y, stem.x, stem.y, Shade(leaf, -0.4f), 2.0f)
          .Star(c.x, c.y, 0.5f * r, r, 5, angle, leaf, Shade(leaf, -0.3f), 1.5f);
      for (int k = 0; k < 5; ++k) {
        // The veins start from the same angle given to the star and are 72 degrees apart, so they
        // turn together with the leaf.
        const glm::vec2 vein = OnCircle(c, 0.8f * r, angle + 72.0f * static_cast<float>(k));
        t.art.Line(c.x, c.y, vein.x, vein.y, Shade(leaf, -0.25f), 1.0f);
      }
    });
  }
  SideShade(t.art, 0.3f);
}

// The tinted family: greys only, light enough that the tint decides the colour.
void PaintSoftGrey(Tile& t) {
  t.art.Fill(Rgb(0xF0F0F0));
  Patches(t, 12, Rgb(0xFFFFFF, 0.5f), Rgb(0xD8D8D8, 0.35f));
  SideShade(t.art, 0.15f);
}

void PaintHexGrey(Tile& t) {
  t.art.Fill(Rgb(0xECECEC));
  constexpr int kRows = 12;
  const float rowHeight = kH / kRows;              // one hexagon's height
  const float side = rowHeight / std::sqrt(3.0f);  // flat-topped hexagons
  // Rows are 80 pixels high, which gives a side of about 46.2 and columns 1.5 sides, or about
  // 69.3, apart. The loop runs one side past the right edge so that the last column still covers
  // it.
  for (int column = 0; 1.5f * side * static_cast<float>(column) < kW + side; ++column) {
    const float x = 1.5f * side * static_cast<float>(column);
    const float shift = column % 2 == 0 ? 0.0f : 0.5f * rowHeight;
    // Row -1 and row kRows lie on or beyond the edges. In an even column, row 0 is centred on the
    // top edge and row 12 on the bottom one, so the two visible halves make one hexagon when tiles
    // stack.
    for (int row = -1; row <= kRows; ++row) {
      const float y = rowHeight * static_cast<float>(row) + shift;
      std::vector<glm::vec2> hexagon;
      for (int k = 0; k < 6; ++k) hexagon.push_back(OnCircle({x, y}, side - 3.0f, 60.0f * static_cast<float>(k)));
      // Adding kRows keeps the remainder from going negative for row -1. Because kRows is even,
      // rows 0 and 12 also get the same face, which they must since they meet at the seam. An odd
      // row count would break both the match and the pattern.
      const Color face = Rgb(column % 3 == (row + kRows) % 2 ? 0xF8F8F8 : 0xE6E6E6);
      t.art.Polygon(hexagon, face, Rgb(0xD2D2D2), 2.0f);
    }
  }
  SideShade(t.art, 0.15f);
}

void PaintStripesGrey(Tile& t) {
  t.art.Fill(Rgb(0xEEEEEE));
  constexpr float kSpacing = 96.0f;  // divides the tile height, so the diagonals meet across the seam
  // A stripe that starts at c on top ends at c - 960 at the bottom, which is ten spacings away and
  // so lines up with another stripe's start in the next copy. Stripes that cross the lower right
  // of the tile start far beyond its right edge, hence the limit of kW + kH.
  for (float c = -kH; c < kW + kH; c += kSpacing) {
    t.art.Polygon({{c, 0.0f}, {c + 0.5f * kSpacing, 0.0f}, {c + 0.5f * kSpacing - kH, kH}, {c - kH, kH}},
                  Rgb(0xFFFFFF, 0.8f));
  }
  SideShade(t.art, 0.15f);
}

void PaintBokehGrey(Tile& t) {
  t.art.Fill(Rgb(0xE6E6E6));
  for (int i = 0; i < 34; ++i) {
    const float x = t.X();
    const float y = t.Y();
    const float r = t.Between(16.0f, 70.0f);
    const float a = t.Between(0.25f, 0.6f);
    DrawWrapped(y, r, kH,
                [&](float dy) { t.art.Circle(x, y + dy, r, Rgb(0xFFFFFF, a), Rgb(0xFFFFFF, a + 0.2f), 2.0f); });
  }
  SideShade(t.art, 0.15f);
}

// A level shows one tile of the sixteen, so each is painted only when it is first drawn.
eng::SpriteRef PaintTile(const std::string& name, std::uint64_t seed, void (*paint)(Tile&)) {
  // The callback captures the seed and the painter by value because it runs after this function
  // has returned; capturing the parameters by reference would leave it with dangling ones.
  auto texture =
      std::make_shared<eng::Texture>(name, kTileWidth, kTileHeight, [seed, paint](std::vector<std::uint32_t>& pixels) {
        VectorArt art(kTileWidth, kTileHeight);
        // A new generator for each run of the callback, so painting the same tile again gives the
        // same picture.
        eng::Random random(seed);
        Tile tile{art, random};
        paint(tile);
        art.CopyPixelsTo(pixels);
      });
  return eng::Sprite::WholeTexture(texture, kTilePixelsPerUnit);
}

eng::SpriteRef PaintFade() {
  // A smooth ramp loses nothing at an eighth of the size; the renderer scales it up.
  constexpr int kScale = 8;
  // The canvas is 72 by 120. The pixels per unit are divided by 8 as well, so the fade covers the
  // same 8.4 by 14 units as a tile. It is white throughout and only its opacity changes.
  VectorArt art(kTileWidth / kScale, kTileHeight / kScale);
  art.LinearGradientRect(0.0f, 0.0f, kW / kScale, kH / kScale, Rgb(0xFFFFFF, 0.0f), Rgb(0xFFFFFF, 1.0f));
  return art.ToSprite("bg_new_fade", kTilePixelsPerUnit / kScale);
}

constexpr int kSkyPixels = 256;
// Every sprite painted on the 256 pixel canvas comes out 2.6 world units across, glow included.
constexpr float kSkyPixelsPerUnit = static_cast<float>(kSkyPixels) / 2.6f;

eng::SpriteRef PaintBrightSun() {
  VectorArt art(kSkyPixels, kSkyPixels);
  const float c = 0.5f * kSkyPixels;
  // The two sets of twelve spikes are turned 15 degrees apart, half of their 30 degree spacing, so
  // the shorter ones fill the gaps between the longer. Their bases start at 58, under the disc of
  // radius 62 that is painted afterwards.
  art.RadialGradientCircle(c, c, c, Rgb(0xFFE27A, 0.7f), Rgb(0xFFE27A, 0.0f))
      .Spikes(c, c, 58.0f, 110.0f, 12, -90.0f, Rgb(0xFFC93C, 0.9f), 0.5f)
      .Spikes(c, c, 58.0f, 92.0f, 12, -75.0f, Rgb(0xFFE066, 0.9f), 0.45f)
      .Circle(c, c, 62.0f, Rgb(0xFFD93B), Rgb(0xF5A623), 4.0f)
      .RadialGradientCircle(c - 16.0f, c - 16.0f, 40.0f, Rgb(0xFFFBE0, 0.9f), Rgb(0xFFFBE0, 0.0f));
  return art.ToSprite("sun_bright", kSkyPixelsPerUnit);
}

eng::SpriteRef PaintSunsetSun() {
  VectorArt art(kSkyPixels, kSkyPixels);
  const float c = 0.5f * kSkyPixels;
  art.RadialGradientCircle(c, c, c, Rgb(0xFF8A50, 0.6f), Rgb(0xFF6E40, 0.0f))
      .Ring(c, c, 86.0f, 92.0f, Rgb(0xFFB38A, 0.45f))
      .Circle(c, c, 70.0f, Rgb(0xFF7043))
      .RadialGradientCircle(c, c - 18.0f, 62.0f, Rgb(0xFFE0A0), Rgb(0xFFB074, 0.0f));
  for (int i = 0; i < 3; ++i) {
    const float y = c + 22.0f + 16.0f * static_cast<float>(i);
    // Half the width of the disc at this height, by Pythagoras, less 4 to stay off the rim. The
    // first bar is 22 below the centre: the root of 4900 - 484 is about 66.5, so it reaches 62.5
    // to each side. The offset must stay under 70 or the root is of a negative number; the last
    // bar is at 54.
    const float half = std::sqrt(70.0f * 70.0f - (y - c) * (y - c)) - 4.0f;
    art.Line(c - half, y, c + half, y, Rgb(0xE0533A, 0.85f), 6.0f - 1.5f * static_cast<float>(i));
  }
  return art.ToSprite("sun_sunset", kSkyPixelsPerUnit);
}

eng::SpriteRef PaintSmilingSun() {
  VectorArt art(kSkyPixels, kSkyPixels);
  const float c = 0.5f * kSkyPixels;
  art.RadialGradientCircle(c, c, c, Rgb(0xFFF59D, 0.5f), Rgb(0xFFF59D, 0.0f));
  for (int i = 0; i < 16; ++i) {
    const float a = 22.5f * static_cast<float>(i);
    const glm::vec2 from = OnCircle({c, c}, 76.0f, a);
    // Rays start at 76, outside the disc of 66, and end in turn at 112 and 98, which gives a long
    // and short rhythm around the sixteen.
    const glm::vec2 to = OnCircle({c, c}, i % 2 == 0 ? 112.0f : 98.0f, a);
    art.Capsule(from.x, from.y, to.x, to.y, 7.0f, Rgb(0xFFB300), Rgb(0xE65100), 2.0f);
  }
  art.Circle(c, c, 66.0f, Rgb(0xFFD740), Rgb(0xE65100), 5.0f)
      .Circle(c - 22.0f, c - 10.0f, 7.0f, Rgb(0x5D3A1A))
      .Circle(c + 22.0f, c - 10.0f, 7.0f, Rgb(0x5D3A1A))
      .Circle(c - 36.0f, c + 14.0f, 9.0f, Rgb(0xFF8A65, 0.6f))
      .Circle(c + 36.0f, c + 14.0f, 9.0f, Rgb(0xFF8A65, 0.6f));
  // With y pointing down, the arc from 25 to 155 degrees passes through 90 at the bottom, so the
  // mouth curves into a smile.
  Polyline(art, ArcPoints({c, c + 4.0f}, 24.0f, 25.0f, 155.0f, 14), Rgb(0x5D3A1A), 5.0f);
  return art.ToSprite("sun_smiling", kSkyPixelsPerUnit);
}

void Craters(VectorArt& art, float c, const Color& face) {
  struct Crater {
    float x, y, r;
  };
  constexpr std::array<Crater, 6> craters{{{-22.0f, -18.0f, 14.0f},
                                           {18.0f, -26.0f, 8.0f},
                                           {24.0f, 12.0f, 16.0f},
                                           {-14.0f, 26.0f, 10.0f},
                                           {-36.0f, 6.0f, 6.0f},
                                           {4.0f, 40.0f, 6.0f}}};
  // Positions are offsets from the centre c. None of the craters extends more than about 47 pixels
  // from it, so they stay inside the discs of 64 and 62 that call this. The darker inner circle is
  // moved to the lower right, which leaves a paler crescent at the upper left of each crater.
  for (const Crater& k : craters) {
    art.Circle(c + k.x, c + k.y, k.r, Shade(face, -0.14f))
        .Circle(c + k.x + 0.2f * k.r, c + k.y + 0.2f * k.r, 0.75f * k.r, Shade(face, -0.22f));
  }
}

eng::SpriteRef PaintFullMoon() {
  VectorArt art(kSkyPixels, kSkyPixels);
  const float c = 0.5f * kSkyPixels;
  const Color face = Rgb(0xECE8D8);
  art.RadialGradientCircle(c, c, c, Rgb(0xE8F0FF, 0.45f), Rgb(0xE8F0FF, 0.0f)).Circle(c, c, 64.0f, face);
  Craters(art, c, face);
  // The shade is clear in the middle and darkest at the rim, and goes over the craters so that
  // they darken with the face and the disc looks round.
  art.RadialGradientCircle(c, c, 64.0f, Rgb(0x000000, 0.0f), Rgb(0x4A4A60, 0.3f))
      .Circle(c, c, 64.0f, Color::Clear(), Rgb(0xFFFFFF, 0.6f), 2.0f);
  return art.ToSprite("moon_full", kSkyPixelsPerUnit);
}

// Where two circles cross, as the angle on the first of each crossing.
std::array<float, 2> CrossingAngles(glm::vec2 c1, float r1, glm::vec2 c2, float r2) {
  const float d = glm::distance(c1, c2);
  // The distance from c1, towards c2, to the line through both crossings. For the crescent below,
  // d is about 37.6 and this is about 32, so with r1 = 66 the spread is about 61 degrees around a
  // base of about -25, giving angles near 36 and -86. The centres must differ, since d is a
  // divisor.
  const float along = (d * d + r1 * r1 - r2 * r2) / (2.0f * d);
  // The clamp keeps acos within its domain, so rounding, or circles that do not cross, cannot
  // produce NaN.
  const float spread = std::acos(std::clamp(along / r1, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
  const glm::vec2 toward = c2 - c1;
  const float base = std::atan2(toward.y, toward.x) * 180.0f / std::numbers::pi_v<float>;
  return {base + spread, base - spread};
}

eng::SpriteRef PaintCrescentMoon() {
  VectorArt art(kSkyPixels, kSkyPixels);
  const float c = 0.5f * kSkyPixels;
  const glm::vec2 outer{c, c};
  const float r = 66.0f;
  const glm::vec2 bite{c + 34.0f, c - 16.0f};
  const float biteRadius = 58.0f;
  // Round the lit rim the long way from one crossing to the other, then back
  // along the bite's edge, which runs inside the disc.
  const std::array<float, 2> onOuter = CrossingAngles(outer, r, bite, biteRadius);
  const std::array<float, 2> onBite = CrossingAngles(bite, biteRadius, outer, r);
  // Runs from about 36 to 274 degrees; without the 360 it would take the short way, through the
  // part that is bitten off. The rim ends at the crossing where the bite's arc begins, so the
  // joined points form one closed outline in a single direction.
  std::vector<glm::vec2> crescent = ArcPoints(outer, r, onOuter[0], onOuter[1] + 360.0f, 48);
  for (const glm::vec2& p : ArcPoints(bite, biteRadius, onBite[0], onBite[1], 32)) crescent.push_back(p);
  art.RadialGradientCircle(c, c, c, Rgb(0xFFF4C2, 0.4f), Rgb(0xFFF4C2, 0.0f))
      .Polygon(Offset(crescent, {3.0f, 4.0f}), Rgb(0xC9A94E, 0.5f))
      .Polygon(crescent, Rgb(0xFFF1B8), Rgb(0xF2D27A), 2.0f);
  return art.ToSprite("moon_crescent", kSkyPixelsPerUnit);
}

eng::SpriteRef PaintBlueMoon() {
  VectorArt art(kSkyPixels, kSkyPixels);
  const float c = 0.5f * kSkyPixels;
  const Color face = Rgb(0xC4DCF5);
  art.RadialGradientCircle(c, c, c, Rgb(0x7FB2FF, 0.6f), Rgb(0x7FB2FF, 0.0f))
      .Ring(c, c, 74.0f, 78.0f, Rgb(0xCFE3FF, 0.4f))
      .Circle(c, c, 62.0f, face);
  Craters(art, c, face);
  art.RadialGradientCircle(c + 18.0f, c + 18.0f, 44.0f, Rgb(0x2E4A7A, 0.35f), Rgb(0x2E4A7A, 0.0f));
  return art.ToSprite("moon_blue", kSkyPixelsPerUnit);
}

eng::SpriteRef PaintRayBurst() {
  constexpr int kPixels = 512;
  VectorArt art(kPixels, kPixels);
  const glm::vec2 c{0.5f * kPixels, 0.5f * kPixels};
  constexpr int kRays = 14;
  constexpr int kSteps = 10;
  // Each ray is a stack of ever shorter wedges, so it fades towards its end.
  for (int ray = 0; ray < kRays; ++ray) {
    const float a = 360.0f * static_cast<float>(ray) / kRays;
    const float width = ray % 2 == 0 ? 9.0f : 6.0f;
    for (int step = 1; step <= kSteps; ++step) {
      // The shorter wedges all lie inside the longer ones, so ten layers of 0.07 build up to about
      // 0.52 near the middle, while the outermost tenth has a single layer.
      const float length = 0.5f * kPixels * static_cast<float>(step) / kSteps;
      art.Polygon(Wedge(c, length, a - width, a + width), Rgb(0xFFFFFF, 0.07f));
    }
  }
  art.RadialGradientCircle(c.x, c.y, 0.3f * kPixels, Rgb(0xFFFFFF, 0.5f), Rgb(0xFFFFFF, 0.0f));
  return art.ToSprite("rays_burst", static_cast<float>(kPixels) / 6.0f);
}

eng::SpriteRef PaintRayShafts() {
  // Soft light: half the tile's resolution is plenty.
  constexpr float kScale = 0.5f;
  VectorArt art(kTileWidth / 2, kTileHeight / 2);
  struct Shaft {
    float x, width, alpha;
  };
  constexpr std::array<Shaft, 5> shafts{{{60.0f, 70.0f, 0.22f},
                                         {190.0f, 40.0f, 0.16f},
                                         {290.0f, 95.0f, 0.2f},
                                         {420.0f, 50.0f, 0.15f},
                                         {520.0f, 80.0f, 0.18f}}};
  constexpr int kSegments = 24;
  constexpr float kSlant = 0.35f;  // sideways drift per pixel down
  for (const Shaft& s : shafts) {
    for (int i = 0; i < kSegments; ++i) {
      const float y0 = kH * static_cast<float>(i) / kSegments;
      const float y1 = kH * static_cast<float>(i + 1) / kSegments;
      // The fade is squared below, so light drops quickly at first: halfway down, at segment 12, a
      // quarter of the shaft's strength is left.
      const float fade = 1.0f - static_cast<float>(i) / kSegments;
      // Shafts widen as they fall.
      const float w0 = s.width * (1.0f + 0.6f * y0 / kH);
      const float w1 = s.width * (1.0f + 0.6f * y1 / kH);
      // Both edges of a segment use the same formula at y0 and y1, so each segment ends exactly
      // where the next begins. Over the full 960 pixels a shaft drifts 336 to the left and grows
      // to 1.6 times its width.
      const float x0 = s.x - kSlant * y0;
      const float x1 = s.x - kSlant * y1;
      std::vector<glm::vec2> segment{{x0, y0}, {x0 + w0, y0}, {x1 + w1, y1}, {x1, y1}};
      // The shafts are laid out in full tile pixels and halved only here. The sprite's pixels per
      // unit are halved too, so it covers the same area as a tile.
      for (glm::vec2& p : segment) p *= kScale;
      art.Polygon(segment, Rgb(0xFFFFFF, s.alpha * fade * fade));
    }
  }
  return art.ToSprite("rays_shafts", kTilePixelsPerUnit * kScale);
}

constexpr std::array<std::uint32_t, 12> kNewBgColors{0xFF8A65, 0x4DB6AC, 0x9575CD, 0x64B5F6, 0x81C784, 0xFFB74D,
                                                     0xF06292, 0x5C6BC0, 0xAED581, 0xFFCC80, 0x4DD0E1, 0xBA68C8};

}  // namespace

std::vector<eng::SpriteRef> BackgroundArt::All() const {
  // Starts from a copy and appends to it, so the member lists stay as they are. The fade comes
  // last; the tint colours are not sprites and are left out.
  std::vector<eng::SpriteRef> all = allBgSprites;
  for (const auto* group : {&allNewBgSprites, &suns, &moons, &lightRays})
    all.insert(all.end(), group->begin(), group->end());
  all.push_back(newBgFade);
  return all;
}

BackgroundArt BuildBackgroundArt() {
  struct Painted {
    const char* name;
    void (*paint)(Tile&);
  };
  constexpr std::array<Painted, 12> scenes{{{"meadow", PaintMeadow},
                                            {"desert", PaintDesert},
                                            {"sea", PaintSea},
                                            {"dungeon", PaintDungeon},
                                            {"lava", PaintLava},
                                            {"snow", PaintSnow},
                                            {"forest", PaintForest},
                                            {"space", PaintSpace},
                                            {"candy", PaintCandy},
                                            {"planks", PaintPlanks},
                                            {"circuit", PaintCircuit},
                                            {"autumn", PaintAutumn}}};
  constexpr std::array<Painted, 4> greys{
      {{"soft", PaintSoftGrey}, {"hex", PaintHexGrey}, {"stripes", PaintStripesGrey}, {"bokeh", PaintBokehGrey}}};
  BackgroundArt art;
  // The seed keeps counting across both loops: meadow gets 1, autumn 12, soft 13 and bokeh 16.
  // Inserting or moving an entry changes the seed, and so the look, of the tiles after it; a new
  // scene in the first list also shifts all the greys.
  std::uint64_t seed = 1;
  for (const Painted& p : scenes) art.allBgSprites.push_back(PaintTile(std::string("bg_") + p.name, seed++, p.paint));
  for (const Painted& p : greys) {
    art.allNewBgSprites.push_back(PaintTile(std::string("bg_new_") + p.name, seed++, p.paint));
  }
  // The rest is small and independent.
  std::vector<std::function<eng::SpriteRef()>> jobs;
  // The order here must match the take calls below: one fade, three suns, three moons and two
  // rays, nine in all. The split also relies on RunInTurn giving its results in the order of the
  // jobs.
  for (auto* paint : {PaintFade, PaintBrightSun, PaintSunsetSun, PaintSmilingSun, PaintFullMoon, PaintCrescentMoon,
                      PaintBlueMoon, PaintRayBurst, PaintRayShafts}) {
    jobs.push_back(paint);
  }
  const std::vector<eng::SpriteRef> done = RunInTurn(jobs);
  // The lambda keeps its own position in done, hence mutable, and each call hands out the next
  // count sprites. It has no end check, so the counts must not add up to more than the number of
  // jobs.
  auto take = [next = done.begin()](std::size_t count) mutable {
    std::vector<eng::SpriteRef> group(next, next + static_cast<std::ptrdiff_t>(count));
    next += static_cast<std::ptrdiff_t>(count);
    return group;
  };
  art.newBgFade = take(1).front();
  art.suns = take(3);
  art.moons = take(3);
  art.lightRays = take(2);
  for (std::uint32_t rgb : kNewBgColors) art.allNewBgColors.push_back(Rgb(rgb));
  return art;
}

namespace {

using BackgroundArtCache = BuiltOncePerRun<&BuildBackgroundArt>;

}  // namespace

// Having the set does not mean the tiles have pixels yet: their painters run when a tile's texture
// is first needed.
const BackgroundArt& GetBackgroundArt() { return BackgroundArtCache::Get(); }

bool IsBackgroundArtReady() { return BackgroundArtCache::IsReady(); }

}  // namespace game
