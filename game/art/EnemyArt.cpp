/*
 * Paints the enemies' weapon sprites and their break pieces as layered vector shapes, then serves
 * the finished set from a shared cache. MakeEnemyArt feeds fixed colour tables to the drawing
 * functions. Each of these paints its own canvas from back to front and passes it to Finish, which
 * turns it into a named sprite. Shapes are placed in canvas pixels with y growing downward, so a
 * small y is the outward end of a weapon. The drawing functions share only constants, so they can
 * run in any order, but the order of strokes inside one decides what stays visible.
 */
#include "game/art/EnemyArt.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/render/VectorArt.h"
#include "game/art/ArtColors.h"
#include "game/art/BuiltOncePerRun.h"

namespace game {
namespace {

using eng::Color;
using eng::VectorArt;

// Every enemy sprite is drawn at this density; a 0.6-unit ball is 77 pixels across.
constexpr float kPixelsPerUnit = 128.0f;
// In canvas pixels, like the shape coordinates: 2.5 / 128 is about 0.02 world units.
constexpr float kOutlineWidth = 2.5f;
const Color kOutline = Rgb(0x1B1420);

// Three tones of one material: `base` fills the main shape, `light` marks lit edges, and `dark`
// serves for shaded strokes and for contrasting parts such as hammer faces and axe sockets.
struct Metal {
  Color base;
  Color light;
  Color dark;
};

// Twelve colour schemes; neighbours (0-1, 2-3, ...) share a family, so a level's pair looks related.
struct BallScheme {
  Color body;
  Color spikes;
};
// The row number is the index into both ball lists and the number in the sprite names, so
// reordering rows recolours existing indices. The array size comes from the header: an extra row
// does not compile, while a missing one would be filled with default colours without an error.
const std::array<BallScheme, EnemyArt::kBallSchemeCount> kBallSchemes = {{
    {Rgb(0xD7263D), Rgb(0x7A1020)},  // crimson
    {Rgb(0xF46036), Rgb(0x8C2A10)},  // ember
    {Rgb(0xF9C80E), Rgb(0x9A6B00)},  // gold
    {Rgb(0xF3A712), Rgb(0x8A5200)},  // amber
    {Rgb(0x3BB273), Rgb(0x1D5E3A)},  // emerald
    {Rgb(0x7BC950), Rgb(0x3A6B1E)},  // lime
    {Rgb(0x2E86DE), Rgb(0x163E70)},  // azure
    {Rgb(0x25CED1), Rgb(0x0F6466)},  // teal
    {Rgb(0x8E44AD), Rgb(0x4A1F5C)},  // violet
    {Rgb(0xE84A9C), Rgb(0x7C1C4E)},  // rose
    {Rgb(0x8D99AE), Rgb(0x3D4452)},  // steel
    {Rgb(0x3A3A48), Rgb(0x111118)},  // iron
}};

const Metal kSteel{Rgb(0xA7B1BE), Rgb(0xEEF2F7), Rgb(0x4E5663)};
const Metal kDarkIron{Rgb(0x4A4E57), Rgb(0x8F96A3), Rgb(0x1D2026)};
const Metal kBrass{Rgb(0xC9A13B), Rgb(0xF6E3A1), Rgb(0x6E5415)};
const Metal kCopper{Rgb(0xC0703F), Rgb(0xF2B58C), Rgb(0x5F3015)};
const Metal kBlackSteel{Rgb(0x2B2D33), Rgb(0x6B707C), Rgb(0x0C0D10)};
const Metal kBronze{Rgb(0xA66A2C), Rgb(0xE5B57B), Rgb(0x4F2F0E)};

// Two tones are enough here, as the white sheen on wooden parts is drawn separately.
struct Wood {
  Color base;
  Color grain;
};
// Positions matter: each row gives one bat, row 0 also colours the wooden handle and its shards,
// and row 1 colours the bat shards.
const std::array<Wood, 3> kWoods = {{
    {Rgb(0xB5793A), Rgb(0x7A4B1C)},
    {Rgb(0xD9A55B), Rgb(0x9A6A2A)},
    {Rgb(0x7B4A2A), Rgb(0x4A2A14)},
}};

// Canvas sizes are fixed in pixels, so the density sets the world size: an 80-pixel ball canvas
// comes out at 80 / 128 = 0.625 units. Changing the density alone would resize the sprites, not
// sharpen them.
eng::SpriteRef Finish(const VectorArt& art, const std::string& name) { return art.ToSprite(name, kPixelsPerUnit); }

// A soft light from the top left and a small sharp glint.
void Highlight(VectorArt& art, float cx, float cy, float radius) {
  // Both ends of the gradient are white and only the alpha falls to zero, so the light fades out
  // without a grey fringe or a hard rim. Offsets and sizes scale with `radius`, which lets the
  // small hub and the large balls share this. Call it after the shapes it should light, since it
  // paints over them.
  art.RadialGradientCircle(cx - radius * 0.35f, cy - radius * 0.4f, radius * 0.75f, WithAlpha(Color::White(), 0.55f),
                           WithAlpha(Color::White(), 0.0f));
  art.Circle(cx - radius * 0.38f, cy - radius * 0.42f, radius * 0.14f, WithAlpha(Color::White(), 0.85f));
}

eng::SpriteRef SpikedBall(const BallScheme& scheme, int index) {
  constexpr int kSize = 80;
  constexpr float kCentre = kSize * 0.5f;
  VectorArt art(kSize, kSize);
  // The spikes are stacked from large and dark to small and narrow, so each layer leaves a border
  // of the one below. They start at radius 20, and the body of radius 22 drawn afterwards hides
  // their roots. The outermost tips, at 39.5, stay just inside the canvas half-width of 40.
  art.Spikes(kCentre, kCentre, 20.0f, 39.5f, 9, -90.0f, kOutline, 0.74f)
      .Spikes(kCentre, kCentre, 20.0f, 37.0f, 9, -90.0f, scheme.spikes, 0.6f)
      .Spikes(kCentre, kCentre, 20.0f, 32.0f, 9, -90.0f, Shade(scheme.spikes, 0.4f), 0.18f)
      .Circle(kCentre, kCentre, 22.0f, scheme.body, kOutline, kOutlineWidth)
      .RadialGradientCircle(kCentre + 5.0f, kCentre + 6.0f, 21.0f, WithAlpha(Color::Black(), 0.0f),
                            WithAlpha(Color::Black(), 0.3f));
  Highlight(art, kCentre, kCentre, 21.0f);
  return Finish(art, "enemy_ball_" + std::to_string(index));
}

eng::SpriteRef HeaderBall(const BallScheme& scheme, int index) {
  constexpr int kSize = 72;
  constexpr float kCentre = kSize * 0.5f;
  constexpr int kStuds = 8;
  VectorArt art(kSize, kSize);
  art.Spikes(kCentre, kCentre, 28.0f, 35.5f, 16, 0.0f, kOutline, 0.8f)
      .Spikes(kCentre, kCentre, 28.0f, 34.0f, 16, 0.0f, kSteel.base, 0.6f)
      .Circle(kCentre, kCentre, 29.0f, scheme.body, kOutline, kOutlineWidth)
      .Ring(kCentre, kCentre, 15.0f, 23.0f, scheme.spikes, Shade(scheme.spikes, -0.4f), 1.5f);
  // The studs sit every 45 degrees at radius 19, the middle of the ring that runs from 15 to 23.
  // For i = 2 the angle is 90 degrees, which gives (36, 55), straight below the centre because y
  // grows downward.
  for (int i = 0; i < kStuds; ++i) {
    const float angle = static_cast<float>(i) * 6.2831853f / kStuds;
    const float x = kCentre + 19.0f * std::cos(angle);
    const float y = kCentre + 19.0f * std::sin(angle);
    art.Circle(x, y, 4.2f, kSteel.light, kOutline, 1.5f);
  }
  art.Circle(kCentre, kCentre, 9.0f, Shade(scheme.body, 0.25f), kOutline, 2.0f);
  Highlight(art, kCentre, kCentre, 28.0f);
  return Finish(art, "enemy_header_" + std::to_string(index));
}

// A link standing up the canvas: dark rim, metal wire, a light stroke along one side.
eng::SpriteRef ChainLinkSprite(const Metal& metal, const std::string& name) {
  constexpr int kWidth = 24;
  constexpr int kHeight = 42;
  const float cx = kWidth * 0.5f;
  const float cy = kHeight * 0.5f;
  VectorArt art(kWidth, kHeight);
  // The same link is drawn twice, first thick and dark, then 6 wide instead of 9, which leaves
  // about 1.5 pixels of rim on each side of the wire.
  art.ChainLink(cx, cy, 40.0f, 9.0f, 90.0f, kOutline)
      .ChainLink(cx, cy, 38.0f, 6.0f, 90.0f, metal.base)
      .Line(cx - 5.5f, cy - 8.0f, cx - 5.5f, cy + 8.0f, metal.light, 1.6f)
      .Line(cx + 5.5f, cy - 7.0f, cx + 5.5f, cy + 7.0f, metal.dark, 1.4f);
  return Finish(art, name);
}

// A link snapped open into a V.
eng::SpriteRef BrokenLinkSprite(const Metal& metal, const std::string& name) {
  constexpr int kSize = 40;
  VectorArt art(kSize, kSize);
  // Both arms meet at (20, 30). The two dark capsules come before the two metal ones; finishing
  // one arm at a time would lay the second arm's outline across the first arm's metal at the
  // joint.
  art.Capsule(20.0f, 30.0f, 10.0f, 10.0f, 4.2f, kOutline)
      .Capsule(20.0f, 30.0f, 30.0f, 12.0f, 4.2f, kOutline)
      .Capsule(20.0f, 30.0f, 10.0f, 10.0f, 2.6f, metal.base)
      .Capsule(20.0f, 30.0f, 30.0f, 12.0f, 2.6f, metal.base)
      .Line(18.5f, 27.0f, 11.0f, 12.0f, metal.light, 1.2f);
  return Finish(art, name);
}

// The rings are concentric about (20, 20), the middle of the canvas, so the bolt does not wobble
// when it is turned about its centre.
eng::SpriteRef HubSprite() {
  constexpr int kSize = 40;
  VectorArt art(kSize, kSize);
  art.Circle(20.0f, 20.0f, 16.0f, kDarkIron.base, kOutline, kOutlineWidth)
      .Ring(20.0f, 20.0f, 8.0f, 12.0f, kSteel.base, kOutline, 1.2f)
      .Circle(20.0f, 20.0f, 5.0f, kSteel.light, kOutline, 1.2f);
  Highlight(art, 20.0f, 20.0f, 15.0f);
  return Finish(art, "enemy_hub");
}

// A rod standing up the canvas; scene code stretches it to length.
eng::SpriteRef RodSprite(const Color& base, const Color& grain, const std::string& name) {
  constexpr int kWidth = 20;
  constexpr int kHeight = 160;
  VectorArt art(kWidth, kHeight);
  // The last rectangle is a sleeve at y 132 to 154, near the holder's end. It is one pixel wider
  // than the rod on each side and drawn last, so it covers the rod's outline and the grain beneath
  // it.
  art.RoundedRect(3.0f, 2.0f, 14.0f, 156.0f, 6.0f, base, kOutline, kOutlineWidth)
      .Line(7.5f, 12.0f, 7.5f, 60.0f, grain, 1.2f)
      .Line(12.0f, 70.0f, 12.0f, 140.0f, grain, 1.2f)
      .Line(6.0f, 8.0f, 6.0f, 150.0f, WithAlpha(Color::White(), 0.35f), 1.5f)
      .RoundedRect(2.0f, 132.0f, 16.0f, 22.0f, 4.0f, Shade(base, -0.45f), kOutline, 1.5f);
  return Finish(art, name);
}

// A hammer head lying across the canvas, its striking faces left and right.
eng::SpriteRef HammerSprite(const Metal& metal, const std::string& name) {
  constexpr int kWidth = 100;
  constexpr int kHeight = 58;
  VectorArt art(kWidth, kHeight);
  // The faces overlap the body by 5 pixels (12 to 17 and 83 to 88), so no gap shows at the joins.
  // The shapes mirror about x = 50, but the light strokes do not: each lies 3.5 pixels in from its
  // face's left edge, as the light comes from the left.
  art.RoundedRect(12.0f, 8.0f, 76.0f, 42.0f, 6.0f, metal.base, kOutline, kOutlineWidth)
      .LinearGradientRect(14.0f, 10.0f, 72.0f, 12.0f, WithAlpha(metal.light, 0.8f), WithAlpha(metal.light, 0.0f))
      .RoundedRect(3.0f, 4.0f, 14.0f, 50.0f, 4.0f, metal.dark, kOutline, kOutlineWidth)
      .RoundedRect(83.0f, 4.0f, 14.0f, 50.0f, 4.0f, metal.dark, kOutline, kOutlineWidth)
      .Line(6.5f, 10.0f, 6.5f, 48.0f, WithAlpha(metal.light, 0.7f), 1.5f)
      .Line(86.5f, 10.0f, 86.5f, 48.0f, WithAlpha(metal.light, 0.7f), 1.5f)
      .Circle(50.0f, 29.0f, 7.0f, metal.dark, kOutline, 1.5f);
  return Finish(art, name);
}

// A club standing up the canvas, thick end up.
eng::SpriteRef BatSprite(const Wood& wood, int index) {
  constexpr int kWidth = 44;
  constexpr int kHeight = 140;
  VectorArt art(kWidth, kHeight);
  // The points run once round the club from the grip end, mirrored about x = 22. The width grows
  // from 12 pixels at y = 136 to 34 at y = 30. Keep them in perimeter order, or the polygon's
  // edges will cross.
  const std::vector<glm::vec2> outline = {{16.0f, 136.0f}, {28.0f, 136.0f}, {31.0f, 96.0f},
                                          {39.0f, 30.0f},  {36.0f, 8.0f},   {22.0f, 3.0f},
                                          {8.0f, 8.0f},    {5.0f, 30.0f},   {13.0f, 96.0f}};
  art.Polygon(outline, wood.base, kOutline, kOutlineWidth)
      .Line(16.0f, 20.0f, 19.0f, 100.0f, wood.grain, 1.4f)
      .Line(27.0f, 28.0f, 25.0f, 90.0f, wood.grain, 1.2f)
      .Line(11.0f, 14.0f, 14.0f, 60.0f, WithAlpha(Color::White(), 0.4f), 2.0f)
      .RoundedRect(13.0f, 112.0f, 18.0f, 22.0f, 4.0f, Rgb(0x2C2C34), kOutline, 1.5f);
  // Three studs across the thick end at x = 14, 22 and 30, the middle one 4 pixels higher to
  // follow the rounded top.
  for (int i = 0; i < 3; ++i) {
    art.Circle(14.0f + 8.0f * static_cast<float>(i), 18.0f + (i == 1 ? -4.0f : 0.0f), 2.4f, kSteel.light, kOutline,
               1.0f);
  }
  return Finish(art, "enemy_bat_" + std::to_string(index));
}

// Points along an arc about (cx, cy) from one angle to another (degrees, clockwise on the canvas).
std::vector<glm::vec2> Arc(float cx, float cy, float radius, float fromDegrees, float toDegrees, int steps) {
  std::vector<glm::vec2> points;
  for (int i = 0; i <= steps; ++i) {
    const float t =
        glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(steps));
    points.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t)});
  }
  return points;
}

// One bit of a double axe: from the socket at x = `inner` out to a curved edge whose centre is at x = `edge`.
std::vector<glm::vec2> AxeBit(float inner, float edge, float cy, bool left) {
  // `side` points outward, and multiplying the sweep by it makes both bits run from bottom to top.
  const float side = left ? -1.0f : 1.0f;
  std::vector<glm::vec2> bit = {{inner, cy + 12.0f}};
  // The edge bulges outward: an arc about a centre set back toward the socket.
  const float radius = 40.0f;
  // For the left bit, edge 4 puts the centre at x = 44, and the arc goes from 128 to 232 degrees:
  // from about (19, 74) through (4, 42) to (19, 10) when `cy` is 42. The lower socket corner goes
  // in before the arc and the upper one after it; swapping them would twist the polygon.
  const float centreX = edge - side * radius;
  const float sweep = 52.0f;
  const float mid = left ? 180.0f : 0.0f;
  for (const glm::vec2& p : Arc(centreX, cy, radius, mid + side * sweep, mid - side * sweep, 12)) bit.push_back(p);
  bit.push_back({inner, cy - 12.0f});
  return bit;
}

// A double axe head with its socket at the centre; the edges run along the shaft, left and right.
eng::SpriteRef AxeSprite(const Metal& metal, int index) {
  constexpr int kWidth = 104;
  constexpr int kHeight = 84;
  constexpr float kCy = 42.0f;
  VectorArt art(kWidth, kHeight);
  for (const bool left : {true, false}) {
    const float inner = left ? 46.0f : 58.0f;
    const float edge = left ? 4.0f : 100.0f;
    const float lightEdge = left ? 9.0f : 95.0f;
    art.Polygon(AxeBit(inner, edge, kCy, left), metal.base, kOutline, kOutlineWidth);
    const float side = left ? -1.0f : 1.0f;
    std::vector<glm::vec2> bevel;
    // The bevel is a band between two arcs of equal radius, shifted 5 pixels apart: x = 9 and x =
    // 4 at the middle of the left bit. This inner arc runs from bottom to top. Its sweep of 46
    // degrees is less than the blade's 52, so the band stops short of the corners.
    for (const glm::vec2& p : Arc(lightEdge - side * 40.0f, kCy, 40.0f, (left ? 180.0f : 0.0f) + side * 46.0f,
                                  (left ? 180.0f : 0.0f) - side * 46.0f, 10)) {
      bevel.push_back(p);
    }
    // Runs the opposite way to the inner arc, from top to bottom, so that appending it closes the
    // band instead of crossing it.
    const std::vector<glm::vec2> outer = Arc(edge - side * 40.0f, kCy, 40.0f, (left ? 180.0f : 0.0f) - side * 46.0f,
                                             (left ? 180.0f : 0.0f) + side * 46.0f, 10);
    bevel.insert(bevel.end(), outer.begin(), outer.end());
    art.Polygon(bevel, metal.light);
  }
  // Drawn after both bits, because the socket from x = 42 to 62 must cover their inner ends at 46
  // and 58 and the gap between them.
  art.RoundedRect(42.0f, 16.0f, 20.0f, 52.0f, 5.0f, metal.dark, kOutline, kOutlineWidth)
      .Line(47.0f, 22.0f, 47.0f, 62.0f, WithAlpha(metal.light, 0.6f), 1.5f)
      .Circle(52.0f, kCy, 4.5f, metal.base, kOutline, 1.2f);
  return Finish(art, "enemy_axe_" + std::to_string(index));
}

// A blade pointing up the canvas with a guard and grip at the bottom.
eng::SpriteRef KnifeSprite(int width, int height, const std::string& name) {
  // Most positions are fractions of the canvas, so one drawing serves both knives, while stroke
  // widths stay fixed in pixels. For the big knife, 150 high, the guard starts at y = 108 and the
  // grip ends at 146.5, inside the canvas.
  VectorArt art(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float cx = w * 0.5f;
  const float guardY = h * 0.72f;
  // The second polygon covers only the right half of the blade, which gives two facets; the dark
  // line then goes over their meeting edge.
  art.Polygon({{cx, 2.0f}, {w * 0.86f, h * 0.22f}, {w * 0.78f, guardY}, {w * 0.22f, guardY}, {w * 0.16f, h * 0.2f}},
              kSteel.base, kOutline, kOutlineWidth)
      .Polygon({{cx, 5.0f}, {w * 0.8f, h * 0.22f}, {w * 0.72f, guardY - 2.0f}, {cx, guardY - 2.0f}}, kSteel.light)
      .Line(cx, 10.0f, cx, guardY - 4.0f, kSteel.dark, 1.2f)
      .RoundedRect(2.0f, guardY, w - 4.0f, h * 0.07f, 3.0f, kBrass.base, kOutline, 1.8f)
      .RoundedRect(w * 0.3f, guardY + h * 0.07f, w * 0.4f, h * 0.2f - 2.0f, 3.0f, Rgb(0x3B2A20), kOutline, 1.8f);
  return Finish(art, name);
}

// A jagged chunk of a head's material, filled with `base` and lit on one facet.
eng::SpriteRef Shard(const Color& base, const Color& light, int variant, const std::string& name) {
  constexpr int kSize = 40;
  // Each shape needs its corners in perimeter order and must contain (20, 20), because the lit
  // facet is the triangle from its first two corners to that point.
  static const std::array<std::vector<glm::vec2>, 3> kShapes = {{
      {{6.0f, 30.0f}, {14.0f, 6.0f}, {30.0f, 10.0f}, {34.0f, 28.0f}, {20.0f, 35.0f}},
      {{4.0f, 20.0f}, {20.0f, 4.0f}, {36.0f, 16.0f}, {26.0f, 34.0f}},
      {{8.0f, 8.0f}, {32.0f, 6.0f}, {28.0f, 22.0f}, {34.0f, 34.0f}, {10.0f, 30.0f}},
  }};
  // The remainder keeps the index in range: variant 3 would use shape 0 again.
  const auto& shape = kShapes[static_cast<std::size_t>(variant) % kShapes.size()];
  VectorArt art(kSize, kSize);
  art.Polygon(shape, base, kOutline, kOutlineWidth)
      .Polygon({shape[0], shape[1], glm::vec2(20.0f, 20.0f)}, WithAlpha(light, 0.7f));
  return Finish(art, name);
}

// Makes three pieces, one for each shape in Shard, and numbers their names from 0.
std::vector<eng::SpriteRef> Shards(const Color& base, const Color& light, const std::string& name) {
  std::vector<eng::SpriteRef> shards;
  for (int i = 0; i < 3; ++i) shards.push_back(Shard(base, light, i, name + "_" + std::to_string(i)));
  return shards;
}

}  // namespace

EnemyArt MakeEnemyArt() {
  EnemyArt art;
  // One pass fills both lists, so a given index means the same colour scheme in `balls` and
  // `headerBalls`.
  for (int i = 0; i < EnemyArt::kBallSchemeCount; ++i) {
    art.balls.push_back(SpikedBall(kBallSchemes[static_cast<std::size_t>(i)], i));
    art.headerBalls.push_back(HeaderBall(kBallSchemes[static_cast<std::size_t>(i)], i));
  }
  const std::array<std::pair<Metal, const char*>, 4> linkMetals = {
      {{kSteel, "steel"}, {kDarkIron, "iron"}, {kBrass, "brass"}, {kCopper, "copper"}}};
  // Whole and broken links are added together, so `brokenLinks[i]` is the metal of
  // `chainLinks[i]`; index 2 is brass in both.
  for (const auto& [metal, name] : linkMetals) {
    art.chainLinks.push_back(ChainLinkSprite(metal, std::string("enemy_link_") + name));
    art.brokenLinks.push_back(BrokenLinkSprite(metal, std::string("enemy_broken_link_") + name));
  }
  art.hub = HubSprite();
  art.handle = RodSprite(kWoods[0].base, kWoods[0].grain, "enemy_handle");
  art.handleBlack = RodSprite(kBlackSteel.base, kBlackSteel.light, "enemy_handle_black");
  art.hammerHead = HammerSprite(kSteel, "enemy_hammer");
  art.hammerHeadBlack = HammerSprite(kBlackSteel, "enemy_hammer_black");
  // The number of bats follows the table, so another wood adds a bat without a change here.
  for (std::size_t i = 0; i < kWoods.size(); ++i) art.batHeads.push_back(BatSprite(kWoods[i], static_cast<int>(i)));
  const std::array<Metal, 3> axeMetals = {kSteel, kBronze, kDarkIron};
  for (std::size_t i = 0; i < axeMetals.size(); ++i) {
    art.axeHeads.push_back(AxeSprite(axeMetals[i], static_cast<int>(i)));
  }
  art.knifeBig = KnifeSprite(40, 150, "enemy_knife_big");
  art.knifeSmall = KnifeSprite(28, 100, "enemy_knife_small");

  // Shards come in one set per kind of weapon, not per variant: all the bats share pieces in the
  // second wood's colour, and all the axes share steel ones.
  art.handleShards = Shards(kWoods[0].base, Shade(kWoods[0].base, 0.4f), "enemy_shard_handle");
  art.hammerShards = Shards(kSteel.base, kSteel.light, "enemy_shard_hammer");
  art.hammerBlackShards = Shards(kBlackSteel.base, kBlackSteel.light, "enemy_shard_hammer_black");
  art.batShards = Shards(kWoods[1].base, Shade(kWoods[1].base, 0.4f), "enemy_shard_bat");
  art.axeShards = Shards(kSteel.base, kSteel.light, "enemy_shard_axe");
  // Starts from steel's light tone with a white facet, so knife pieces look brighter than the
  // hammer and axe pieces, which start from its base tone.
  art.knifeShards = Shards(kSteel.light, Color::White(), "enemy_shard_knife");
  return art;
}

namespace {

using EnemyArtCache = BuiltOncePerRun<&MakeEnemyArt>;

}  // namespace

// Returns a reference to the cached set, so callers share the same sprites instead of drawing
// their own; MakeEnemyArt draws a new set on each direct call.
const EnemyArt& GetEnemyArt() { return EnemyArtCache::Get(); }

// Asks the same cache that GetEnemyArt uses, so a set made by calling MakeEnemyArt directly does
// not count as ready.
bool IsEnemyArtReady() { return EnemyArtCache::IsReady(); }

}  // namespace game
