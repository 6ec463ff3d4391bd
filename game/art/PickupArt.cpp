/*
 * Draws the sprites for boosters, bombs, shields, time bombs and the black hole as vector shapes
 * and files them into one PickupArt. Each sprite function sizes a VectorArt canvas with Pixels,
 * paints it from back to front and turns it into a named sprite. BuildPickupArt wraps these
 * functions in jobs, runs them through RunInTurn and hands the results out by position. The order
 * of the jobs, and of the sprites inside a job, must therefore match the code that unpacks them.
 * GetPickupArt and IsPickupArtReady share one once-per-run cache around that build.
 */
#include "game/art/PickupArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/VectorArt.h"
#include "game/art/ArtColors.h"
#include "game/art/ArtJobs.h"
#include "game/art/ArtShapes.h"
#include "game/art/BuiltOncePerRun.h"

namespace game {
namespace {

using eng::Color;
using eng::VectorArt;

// A little above the screen's own density (1920 pixels over 14 units), and every
// promised size comes out a whole number of pixels.
constexpr float kPixelsPerUnit = 140.0f;
// The rings are scaled up far beyond their natural size, so they get more pixels.
constexpr float kRingPixelsPerUnit = 256.0f;

const Color kOutline = Rgb(0x101018);
const Color kShadow = Rgb(0x000000, 0.35f);

// Tones of one metal. On the time bombs' rims, for example, base fills the ring and dark draws the
// thin line at its inner edge.
struct Metal {
  Color base;
  Color light;
  Color dark;
};
const Metal kSteel{Rgb(0x9AA4B2), Rgb(0xE6EBF2), Rgb(0x4A525E)};

float F(int value) { return static_cast<float>(value); }
float Wf(const VectorArt& art) { return F(art.width()); }
float Hf(const VectorArt& art) { return F(art.height()); }
// Rounds to the nearest pixel instead of cutting off, because a float product such as 1.1 × 140
// may land just under 154 and would then lose a pixel.
int Pixels(float units, float pixelsPerUnit = kPixelsPerUnit) {
  return static_cast<int>(std::lround(units * pixelsPerUnit));
}

// For canvases sized with the default density only. The same density has to be used for sizing and
// for finishing: 140 pixels at 140 per unit make 1 unit, and any mismatch would change the
// sprite's size in the scene.
eng::SpriteRef Finish(const VectorArt& art, const std::string& name) { return art.ToSprite(name, kPixelsPerUnit); }

std::string Numbered(const std::string& stem, int number) { return stem + std::to_string(number); }
// Type and width both count from 1, so the second power booster at width 3 is called
// pickup_power_t2_w3.
std::string RowName(const std::string& family, int type, int width) {
  return "pickup_" + family + "_t" + std::to_string(type) + "_w" + std::to_string(width);
}

// A soft light from the top left and a small sharp glint, kept inside the ball.
void Highlight(VectorArt& art, glm::vec2 c, float radius) {
  // The soft light's centre lies about 0.46 radius from the ball's centre, and its own radius is
  // 0.5, so it reaches 0.96 radius and stays inside. Raising either the offset or the size would
  // spill light over the edge.
  art.RadialGradientCircle(c.x - radius * 0.3f, c.y - radius * 0.35f, radius * 0.5f, Rgb(0xFFFFFF, 0.45f),
                           Rgb(0xFFFFFF, 0.0f))
      .Circle(c.x - radius * 0.4f, c.y - radius * 0.45f, radius * 0.12f, Rgb(0xFFFFFF, 0.8f));
}

void Glow(VectorArt& art, glm::vec2 c, float radius, const Color& colour, float alpha) {
  // Fades to the same colour at zero alpha, so only the opacity changes towards the rim. Callers
  // draw it first, beneath the shape it surrounds.
  art.RadialGradientCircle(c.x, c.y, radius, WithAlpha(colour, alpha), WithAlpha(colour, 0.0f));
}

// A point on a quadratic curve from a through control b to c.
glm::vec2 Bend(glm::vec2 a, glm::vec2 b, glm::vec2 c, float t) {
  const float u = 1.0f - t;
  return u * u * a + 2.0f * u * t * b + t * t * c;
}

// Returns steps + 1 points with both ends included, so curves joined end to end repeat the shared
// point unless the caller drops it. steps must be at least 1, as it is the divisor.
std::vector<glm::vec2> Curve(glm::vec2 a, glm::vec2 control, glm::vec2 b, int steps) {
  std::vector<glm::vec2> points;
  for (int k = 0; k <= steps; ++k) points.push_back(Bend(a, control, b, F(k) / F(steps)));
  return points;
}

// The band between two radii from one angle to another, as one outline, so a
// translucent dash has no overlapping caps.
std::vector<glm::vec2> ArcBand(glm::vec2 c, float inner, float outer, float fromDegrees, float toDegrees) {
  // About one step for every 4 degrees, and never fewer than 2. A 22-degree hazard mark gets 2 + 5
  // = 7 steps.
  const int steps = 2 + static_cast<int>(std::fabs(toDegrees - fromDegrees) / 4.0f);
  std::vector<glm::vec2> band = ArcPoints(c, outer, fromDegrees, toDegrees, steps);
  // The inner arc runs backwards, so that appending it to the outer one gives a closed outline; in
  // the same direction the two sides would cross.
  const std::vector<glm::vec2> back = ArcPoints(c, inner, toDegrees, fromDegrees, steps);
  band.insert(band.end(), back.begin(), back.end());
  return band;
}

// A stroke of changing width through `points`, as one outline.
std::vector<glm::vec2> Ribbon(const std::vector<glm::vec2>& points, const std::function<float(float)>& widthAt) {
  std::vector<glm::vec2> left;
  std::vector<glm::vec2> right;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The direction at a point is taken from its two neighbours, which smooths the corners. The
    // first and last points have one neighbour only and use themselves for the other.
    const glm::vec2 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    // Coinciding neighbours give no direction, and normalizing a zero vector would yield NaN. The
    // zero normal pinches the ribbon to the point itself instead.
    const glm::vec2 normal = glm::length(along) > 0.0f ? glm::normalize(glm::vec2(-along.y, along.x)) : glm::vec2(0.0f);
    // widthAt receives the share of points passed, from 0 to 1, not the length travelled. The
    // division by n - 1 means that a ribbon needs at least two points.
    const float half = 0.5f * widthAt(F(static_cast<int>(i)) / F(static_cast<int>(n - 1)));
    left.push_back(points[i] + normal * half);
    right.push_back(points[i] - normal * half);
  }
  // Down the left side and back up the right one, which closes the outline without a crossing.
  left.insert(left.end(), right.rbegin(), right.rend());
  return left;
}

// Soft bands of light from radius `from` to `to`, their colour and alpha given
// by how far out each band lies (0 at `from`, 1 at `to`).
void Halo(VectorArt& art, glm::vec2 c, float from, float to, int bands, const std::function<Color(float)>& colourAt) {
  for (int i = 0; i < bands; ++i) {
    const float inner = from + (to - from) * F(i) / F(bands);
    const float outer = from + (to - from) * F(i + 1) / F(bands);
    // The colour is sampled at the middle of the band. With 16 bands the first is asked at 1/32
    // and the last at 31/32, so colourAt never sees exactly 0 or 1.
    const Color colour = colourAt((F(i) + 0.5f) / F(bands));
    // Neighbouring bands share an edge and do not overlap, so translucent colours do not add up
    // where they meet. Fully clear bands are not drawn at all.
    if (colour.a > 0.0f) art.Ring(c.x, c.y, inner, outer, colour);
  }
}

// ---- Emblems -------------------------------------------------------------

enum class Symbol { Chevron, DoubleChevron, Bolt, Star, Crown };

// Takes points around the origin in fractions of the symbol's size, then scales them by s and
// moves them to c. The list comes in by value, so the caller's points stay as they were.
std::vector<glm::vec2> Scaled(std::vector<glm::vec2> points, glm::vec2 c, float s) {
  for (glm::vec2& p : points) p = c + p * s;
  return points;
}

// Shapes and stroke widths are both fractions of s, so a symbol keeps its proportions at any size.
// y grows downward: the chevron's middle point at -0.1 lies above its ends at 0.1, and so the
// chevron points up.
void DrawSymbol(VectorArt& art, Symbol symbol, glm::vec2 c, float s, const Color& colour) {
  switch (symbol) {
    case Symbol::Chevron:
      Polyline(art, Scaled({{-0.2f, 0.1f}, {0.0f, -0.1f}, {0.2f, 0.1f}}, c, s), colour, 0.12f * s);
      break;
    case Symbol::DoubleChevron:
      Polyline(art, Scaled({{-0.19f, 0.0f}, {0.0f, -0.17f}, {0.19f, 0.0f}}, c, s), colour, 0.1f * s);
      Polyline(art, Scaled({{-0.19f, 0.17f}, {0.0f, 0.0f}, {0.19f, 0.17f}}, c, s), colour, 0.1f * s);
      break;
    case Symbol::Bolt:
      art.Polygon(
          Scaled({{0.06f, -0.28f}, {-0.16f, 0.03f}, {-0.01f, 0.03f}, {-0.07f, 0.28f}, {0.16f, -0.05f}, {0.01f, -0.05f}},
                 c, s),
          colour);
      break;
    case Symbol::Star:
      // A five-pointed star with its tip up reaches 0.25 above its centre but only about 0.2
      // below. Moving it down by 0.02 evens this out to 0.23 and 0.22, so it looks centred.
      art.Star(c.x, c.y + 0.02f * s, 0.1f * s, 0.25f * s, 5, -90.0f, colour);
      break;
    case Symbol::Crown:
      art.Polygon(Scaled({{-0.23f, 0.15f},
                          {-0.25f, -0.13f},
                          {-0.11f, -0.01f},
                          {0.0f, -0.2f},
                          {0.11f, -0.01f},
                          {0.25f, -0.13f},
                          {0.23f, 0.15f}},
                         c, s),
                  colour);
      break;
  }
}

void SymbolWithShadow(VectorArt& art, Symbol symbol, glm::vec2 c, float s) {
  // The same shape in translucent black, slightly lower, has to come first so that the white
  // symbol covers all but its lower edge.
  DrawSymbol(art, symbol, c + glm::vec2(0.0f, 0.035f * s), s, Rgb(0x000000, 0.4f));
  DrawSymbol(art, symbol, c, s, Color::White());
}

// A heater shield `size` tall, centred on c.
std::vector<glm::vec2> ShieldOutline(glm::vec2 c, float size) {
  const float half = 0.42f * size;
  // The corners lie 0.4 of the size above c and the point 0.52 below it. The control of the top
  // edge lies lower than the corners, so the edge sags in the middle, to 0.35 above c.
  const glm::vec2 topLeft{c.x - half, c.y - 0.4f * size};
  const glm::vec2 topRight{c.x + half, c.y - 0.4f * size};
  const glm::vec2 bottom{c.x, c.y + 0.52f * size};
  std::vector<glm::vec2> outline = Curve(topLeft, {c.x, c.y - 0.3f * size}, topRight, 12);
  const std::vector<glm::vec2> right = Curve(topRight, {c.x + half, c.y + 0.25f * size}, bottom, 14);
  const std::vector<glm::vec2> left = Curve(bottom, {c.x - half, c.y + 0.25f * size}, topLeft, 14);
  // Each side starts on the point where the previous one ended, so its first point is skipped, and
  // the left side also drops its last, which is the top left corner again. That leaves 13 + 14 +
  // 13 = 40 distinct points.
  outline.insert(outline.end(), right.begin() + 1, right.end());
  outline.insert(outline.end(), left.begin() + 1, left.end() - 1);
  return outline;
}

// The light falls on the left half of the face.
void LitHalf(VectorArt& art, const std::vector<glm::vec2>& face, float middleX) {
  std::vector<glm::vec2> half;
  for (const glm::vec2& p : face) {
    // Keeps the points in outline order. For the shield these are the left part of the top edge,
    // then the bottom point and the left side, so closing the polygon draws the straight edge down
    // the middle. A face whose left part falls into several pieces would not work here.
    if (p.x <= middleX) half.push_back(p);
  }
  // Fewer than three points enclose no area, so nothing is drawn.
  if (half.size() >= 3) art.Polygon(half, Rgb(0xFFFFFF, 0.2f));
}

void ShieldEmblem(VectorArt& art, glm::vec2 c, float size, const Color& rim, const Color& face) {
  art.Polygon(Offset(ShieldOutline(c, size), {0.0f, 0.05f * size}), kShadow)
      .Polygon(ShieldOutline(c, size), rim, kOutline, 0.045f * size);
  // The face is the same outline at 0.74 of the size, moved up slightly, so the rim shows all
  // round it. The light goes on last and is cut from this inner outline, which keeps it off the
  // rim.
  const std::vector<glm::vec2> inner = ShieldOutline(c + glm::vec2(0.0f, -0.01f * size), 0.74f * size);
  art.Polygon(inner, face, Shade(rim, 0.6f), 0.025f * size);
  LitHalf(art, inner, c.x);
}

// The look of one power booster. The colour tints the glow, the shield and the rim of the row's
// plate; the symbol tells the types apart by shape as well.
struct BoosterStyle {
  std::uint32_t colour;
  Symbol symbol;
};
// Types count from 1 and the table from 0: type 1 is the first entry. Reordering the entries
// changes the look of existing types.
const std::array<BoosterStyle, PickupArt::kBoosterTypes> kPowerStyles = {{
    {0x00E5FF, Symbol::Chevron},        // cyan
    {0x40A8FF, Symbol::DoubleChevron},  // sky
    {0x2F6BFF, Symbol::Bolt},           // royal blue
    {0x6A5CFF, Symbol::Star},           // indigo
    {0x4FE3D0, Symbol::Crown},          // aqua
}};

void PowerEmblem(VectorArt& art, glm::vec2 c, float size, const BoosterStyle& style) {
  const Color colour = Rgb(style.colour);
  // The rows pass 0.8 of their depth as size, so the glow reaches 0.48 of the depth from the
  // centre and just fits in the half depth of 0.5.
  Glow(art, c, 0.6f * size, colour, 0.45f);
  ShieldEmblem(art, c, 0.86f * size, colour, Shade(colour, -0.45f));
  SymbolWithShadow(art, style.symbol, c + glm::vec2(0.0f, 0.02f * size), 0.72f * size);
}

enum class Ripple { One, Two, Three, Wavy, Burst };
struct WaveStyle {
  std::uint32_t colour;
  Ripple ripple;
};
// Indexed by type - 1, like the power styles.
const std::array<WaveStyle, PickupArt::kBoosterTypes> kWaveStyles = {{
    {0x00E676, Ripple::One},    // green
    {0x76FF03, Ripple::Two},    // lime
    {0xC6FF00, Ripple::Three},  // chartreuse
    {0x3DFFB0, Ripple::Wavy},   // mint
    {0x9CCC65, Ripple::Burst},  // leaf
}};

std::vector<glm::vec2> WavyCircle(glm::vec2 c, float radius, float amplitude, int waves) {
  std::vector<glm::vec2> points;
  constexpr int kSteps = 96;
  // One point more than there are steps: the last lies at 360 degrees, on top of the first, so the
  // polyline closes. This needs a whole number of waves. With 8 waves each one is drawn from 12
  // steps.
  for (int i = 0; i <= kSteps; ++i) {
    const float degrees = 360.0f * F(i) / F(kSteps);
    const float r = radius + amplitude * std::sin(glm::radians(degrees * F(waves)));
    points.push_back(OnCircle(c, r, degrees));
  }
  return points;
}

// The radius is that of the stroke's middle; the thickness is split evenly to both sides.
void RippleRing(VectorArt& art, glm::vec2 c, float radius, float thickness, const Color& colour) {
  art.Ring(c.x, c.y, radius - 0.5f * thickness, radius + 0.5f * thickness, colour);
}

void WaveEmblem(VectorArt& art, glm::vec2 c, float size, const WaveStyle& style) {
  const Color colour = Rgb(style.colour);
  const Color line = Shade(colour, style.ripple == Ripple::Burst ? 0.55f : 0.35f);
  // All radii below are shares of the disc's radius r, while the stroke t comes from the size and
  // equals about 0.16 r.
  const float r = 0.4f * size;
  const float t = 0.065f * size;
  Glow(art, c, 0.6f * size, colour, 0.45f);
  art.Circle(c.x, c.y + 0.05f * size, r, kShadow)
      .Circle(c.x, c.y, r, Shade(colour, -0.72f), colour, 0.06f * size)
      .RadialGradientCircle(c.x, c.y, r, WithAlpha(colour, 0.35f), WithAlpha(colour, 0.0f));
  switch (style.ripple) {
    case Ripple::One:
      RippleRing(art, c, 0.58f * r, t, line);
      break;
    case Ripple::Two:
      RippleRing(art, c, 0.45f * r, t, line);
      RippleRing(art, c, 0.75f * r, t, WithAlpha(line, 0.75f));
      break;
    case Ripple::Three:
      // Three rings stand 0.22 r apart. Thinning them to 0.8 t, or 0.13 r, leaves gaps of about
      // 0.09 r, where the full stroke would leave less than 0.06 r. The rings grow fainter
      // outwards.
      RippleRing(art, c, 0.36f * r, 0.8f * t, line);
      RippleRing(art, c, 0.58f * r, 0.8f * t, WithAlpha(line, 0.8f));
      RippleRing(art, c, 0.8f * r, 0.8f * t, WithAlpha(line, 0.6f));
      break;
    case Ripple::Wavy:
      RippleRing(art, c, 0.38f * r, t, line);
      Polyline(art, WavyCircle(c, 0.7f * r, 0.07f * r, 8), line, 0.8f * t);
      break;
    case Ripple::Burst:
      RippleRing(art, c, 0.45f * r, t, line);
      // Four points on the diagonals, at 45, 135, 225 and 315 degrees. Their bases span 17 degrees
      // to each side at 0.66 r, outside the ring, whose outer edge is at about 0.53 r.
      for (int i = 0; i < 4; ++i) {
        const float a = 45.0f + 90.0f * F(i);
        art.Polygon({OnCircle(c, 0.92f * r, a), OnCircle(c, 0.66f * r, a - 17.0f), OnCircle(c, 0.66f * r, a + 17.0f)},
                    line);
      }
      break;
  }
  art.Circle(c.x, c.y, 0.17f * r, Color::White());
  Highlight(art, c, r);
}

struct BombStyle {
  std::uint32_t band;
};
// Indexed by type - 1. The band colour also tints the rim of the plate beneath the bombs.
const std::array<BombStyle, PickupArt::kBombTypes> kBombStyles = {{
    {0xFF3B3B},  // red
    {0xFF9100},  // orange
    {0xFFE000},  // yellow
    {0xD24DFF},  // violet
    {0xFF5FA8},  // pink
    {0xEDEFF2},  // white
}};

// The part of a circle between two heights, as one outline.
std::vector<glm::vec2> CircleBand(glm::vec2 c, float radius, float halfHeight) {
  // The angle at which the circle reaches the given height: for the bomb's band, asin(0.17 /
  // 0.965) is about 10 degrees. The clamp keeps the argument valid for asin; a band taller than
  // the circle then becomes the whole circle.
  const float reach = glm::degrees(std::asin(std::clamp(halfHeight / radius, 0.0f, 1.0f)));
  std::vector<glm::vec2> band = ArcPoints(c, radius, -reach, reach, 8);
  // The right arc runs from top to bottom and this one from bottom to top, so the straight edges
  // between them do not cross.
  const std::vector<glm::vec2> left = ArcPoints(c, radius, 180.0f - reach, 180.0f + reach, 8);
  band.insert(band.end(), left.begin(), left.end());
  return band;
}

// Angles turn clockwise on the screen because y grows downward: -90 is straight up, and -50 leans
// from there to the right.
constexpr float kFuseDegrees = -50.0f;

// A round bomb of radius r with its fuse up and to the right; the band carries
// as many studs as the type's number.
void Bomb(VectorArt& art, glm::vec2 c, float r, const Color& band, int type) {
  // The cap starts at 0.78 r, inside the ball. The ball is drawn after it and hides the foot, so
  // the cap seems to come out from behind.
  const glm::vec2 capFoot = OnCircle(c, 0.78f * r, kFuseDegrees);
  const glm::vec2 capTop = OnCircle(c, 1.1f * r, kFuseDegrees);
  const glm::vec2 fuseEnd = capTop + glm::vec2(0.5f * r, -0.12f * r);
  const std::vector<glm::vec2> fuse = Curve(capTop, capTop + glm::vec2(0.05f * r, -0.45f * r), fuseEnd, 10);
  // The dark stroke is the wider one and goes first, leaving an outline on both sides of the cord.
  Polyline(art, fuse, kOutline, 0.19f * r);
  Polyline(art, fuse, Rgb(0xD9B47A), 0.11f * r);
  art.Circle(fuseEnd.x, fuseEnd.y, 0.1f * r, Rgb(0xFF8A00))
      .Circle(fuseEnd.x, fuseEnd.y, 0.05f * r, Rgb(0xFFF3C4))
      .Capsule(capFoot.x, capFoot.y, capTop.x, capTop.y, 0.2f * r, kSteel.dark, kOutline, 0.05f * r)
      .Capsule(capFoot.x, capFoot.y, capTop.x, capTop.y, 0.1f * r, Rgb(0xFFFFFF, 0.25f))
      .Circle(c.x, c.y + 0.08f * r, r, kShadow)
      .Circle(c.x, c.y, r, Rgb(0x30333C), kOutline, 0.07f * r)
      .RadialGradientCircle(c.x, c.y, 0.96f * r, Rgb(0x000000, 0.0f), Rgb(0x000000, 0.4f));
  const float bandHalf = 0.17f * r;
  art.Polygon(CircleBand(c, 0.965f * r, bandHalf), band, Shade(band, -0.55f), 0.04f * r)
      .Line(c.x - 0.8f * r, c.y - 0.55f * bandHalf, c.x + 0.8f * r, c.y - 0.55f * bandHalf, Shade(band, 0.5f),
            0.05f * r);
  // Up to four studs sit 0.3 r apart. Beyond that the second term takes over to keep the row on
  // the band: 0.29 r for five and about 0.24 r for six, which then span 1.2 r in all.
  const float spacing = std::min(0.3f * r, 1.45f * r / F(type));
  for (int i = 0; i < type; ++i) {
    // Centres the row on the ball: three studs stand at -1, 0 and 1 times the spacing, two at -0.5
    // and 0.5.
    const float x = c.x + (F(i) - 0.5f * F(type - 1)) * spacing;
    art.Circle(x, c.y + 0.02f * r, 0.075f * r, Rgb(0x1A1C22), Rgb(0x1A1C22), 0.02f * r);
  }
  Highlight(art, c, r);
}

// ---- Rows ----------------------------------------------------------------

struct Plate {
  Color base;
  Color rim;
};

// The capsule a row's emblems sit in; at width 1 it is a disc.
void RowPlate(VectorArt& art, const Plate& plate) {
  const float w = Wf(art);
  const float h = Hf(art);
  const float end = 0.5f * h;
  // The 5 pixels left free hold the rim and the shadow. The shadow lies 3 pixels lower and so ends
  // 2 pixels above the canvas edge.
  const float radius = 0.5f * h - 5.0f;
  art.Capsule(end, end + 3.0f, w - end, end + 3.0f, radius, kShadow)
      .Capsule(end, end, w - end, end, radius, plate.base, plate.rim, 4.0f)
      .Capsule(end, end, w - end, end, radius - 7.0f, Color::Clear(), WithAlpha(plate.rim, 0.25f), 2.0f);
}

// Emblem centres spread evenly along a row.
std::vector<glm::vec2> Slots(const VectorArt& art, int count) {
  std::vector<glm::vec2> slots(static_cast<std::size_t>(count));
  // Each emblem takes the middle of an equal share of the width: three of them stand at 1/6, 3/6
  // and 5/6.
  for (int i = 0; i < count; ++i)
    slots[static_cast<std::size_t>(i)] = {Wf(art) * (F(i) + 0.5f) / F(count), 0.5f * Hf(art)};
  return slots;
}

// Draws one sprite for each width from 1 to kWidths, with as many emblems on the plate as the
// width says. The result is indexed by width - 1. The plate goes first since the emblems lie on
// it.
template <typename DrawEmblem>
std::vector<eng::SpriteRef> Rows(const std::string& family, int type, const Plate& plate, DrawEmblem&& emblem) {
  std::vector<eng::SpriteRef> rows;
  for (int width = 1; width <= PickupArt::kWidths; ++width) {
    VectorArt art(Pixels(PickupArt::kRowWidths[static_cast<std::size_t>(width - 1)]), Pixels(PickupArt::kRowDepth));
    RowPlate(art, plate);
    for (const glm::vec2& slot : Slots(art, width)) emblem(art, slot);
    rows.push_back(Finish(art, RowName(family, type, width)));
  }
  return rows;
}

// The lambda captures locals by reference, which holds because Rows calls it before it returns and
// does not keep it.
std::vector<eng::SpriteRef> PowerRows(int type) {
  const BoosterStyle& style = kPowerStyles[static_cast<std::size_t>(type - 1)];
  const float size = 0.8f * F(Pixels(PickupArt::kRowDepth));
  return Rows("power", type, {Rgb(0x0A1630, 0.9f), WithAlpha(Rgb(style.colour), 0.85f)},
              [&](VectorArt& art, glm::vec2 slot) { PowerEmblem(art, slot, size, style); });
}

std::vector<eng::SpriteRef> WaveRows(int type) {
  const WaveStyle& style = kWaveStyles[static_cast<std::size_t>(type - 1)];
  const float size = 0.8f * F(Pixels(PickupArt::kRowDepth));
  return Rows("wave", type, {Rgb(0x0A2414, 0.9f), WithAlpha(Rgb(style.colour), 0.85f)},
              [&](VectorArt& art, glm::vec2 slot) { WaveEmblem(art, slot, size, style); });
}

std::vector<eng::SpriteRef> BombRows(int type) {
  const Color band = Rgb(kBombStyles[static_cast<std::size_t>(type - 1)].band);
  const float depth = F(Pixels(PickupArt::kRowDepth));
  return Rows("bomb", type, {Rgb(0x141418, 0.88f), WithAlpha(band, 0.7f)}, [&](VectorArt& art, glm::vec2 slot) {
    // The fuse and its spark stick out up and to the right, so the ball is moved left and down to
    // balance the whole bomb in its slot.
    Bomb(art, slot + glm::vec2(-0.04f * depth, 0.07f * depth), 0.29f * depth, band, type);
  });
}

// ---- Single pickups ------------------------------------------------------

eng::SpriteRef BombSpark(int index, int points, float rotation) {
  const int size = Pixels(0.4f);
  VectorArt art(size, size);
  const glm::vec2 c{0.5f * F(size), 0.5f * F(size)};
  const float r = 0.5f * F(size) - 1.0f;
  Glow(art, c, r, Rgb(0xFF7A00), 0.8f);
  art.Star(c.x, c.y, 0.18f * r, 0.92f * r, points, rotation, Rgb(0xFFC02E))
      .Star(c.x, c.y, 0.12f * r, 0.55f * r, points, rotation + 180.0f / F(points), Rgb(0xFFF1B8))
      .Circle(c.x, c.y, 0.2f * r, Color::White());
  return Finish(art, Numbered("pickup_bomb_spark_", index));
}

// The face colour also tints the bubble and its glow, and the light tone of the rim draws the
// bubble's edge and the stars.
struct ShieldStyle {
  Metal rim;
  std::uint32_t face;
};
const std::array<ShieldStyle, PickupArt::kShieldTypes> kShieldStyles = {{
    {{Rgb(0xCD8A4A), Rgb(0xF2C597), Rgb(0x6B3E16)}, 0x1E88E5},  // bronze on blue
    {{Rgb(0xC9D3DC), Rgb(0xFFFFFF), Rgb(0x5E6B78)}, 0x3D4FD6},  // silver on indigo
    {{Rgb(0xFFC629), Rgb(0xFFF0B3), Rgb(0x8A6200)}, 0x7B2FD0},  // gold on violet
}};

// A shield in a bubble; the rim's metal and the stars on the face tell the types apart.
eng::SpriteRef ShieldBooster(int type) {
  const ShieldStyle& style = kShieldStyles[static_cast<std::size_t>(type - 1)];
  const int size = Pixels(1.0f);
  VectorArt art(size, size);
  const float s = F(size);
  const glm::vec2 c{0.5f * s, 0.5f * s};
  const Color face = Rgb(style.face);
  Glow(art, c, 0.5f * s, Shade(face, 0.3f), 0.6f);
  art.Circle(c.x, c.y, 0.42f * s, WithAlpha(Shade(face, 0.5f), 0.2f), WithAlpha(style.rim.light, 0.75f), 3.0f);
  ShieldEmblem(art, c + glm::vec2(0.0f, -0.01f * s), 0.6f * s, style.rim.base, face);
  const float spacing = 0.13f * s;
  // As many stars as the type's number, centred as a row. With three, the middle one is raised by
  // 0.04 s, 5.6 pixels on this canvas, so that they form a small arch.
  for (int i = 0; i < type; ++i) {
    const float x = c.x + (F(i) - 0.5f * F(type - 1)) * spacing;
    const float y = c.y + (type == 3 && i == 1 ? -0.04f * s : 0.0f);
    art.Star(x, y + 0.01f * s, 0.03f * s, 0.07f * s, 5, -90.0f, Rgb(0x000000, 0.4f))
        .Star(x, y, 0.03f * s, 0.07f * s, 5, -90.0f, style.rim.light);
  }
  Polyline(art, ArcPoints(c, 0.36f * s, 200.0f, 250.0f, 10), Rgb(0xFFFFFF, 0.7f), 0.03f * s);
  return Finish(art, Numbered("pickup_shield_t", type));
}

eng::SpriteRef GoldStar() {
  const int size = Pixels(0.8f);
  VectorArt art(size, size);
  const float s = F(size);
  // With its tip up the star reaches further above its centre than below, so the centre sits a
  // little under the canvas's middle. The glow stays on the true middle.
  const glm::vec2 c{0.5f * s, 0.52f * s};
  const float r = 0.45f * s;
  Glow(art, {0.5f * s, 0.5f * s}, 0.5f * s, Rgb(0xFFD54F), 0.55f);
  art.Star(c.x, c.y + 0.03f * s, 0.45f * r, r, 5, -90.0f, kShadow)
      .Star(c.x, c.y, 0.45f * r, r, 5, -90.0f, Rgb(0xFFC107), Rgb(0x8A4B00), 0.04f * s)
      .Star(c.x, c.y + 0.02f * s, 0.28f * r, 0.62f * r, 5, -90.0f, Rgb(0xFFE57F))
      .RadialGradientCircle(c.x - 0.1f * s, c.y - 0.12f * s, 0.2f * s, Rgb(0xFFFFFF, 0.8f), Rgb(0xFFFFFF, 0.0f));
  return Finish(art, "pickup_star");
}

eng::SpriteRef SpikyMine() {
  const int size = Pixels(0.8f);
  VectorArt art(size, size);
  const float s = F(size);
  const glm::vec2 c{0.5f * s, 0.5f * s};
  constexpr int kSpikes = 10;
  Glow(art, c, 0.5f * s, Rgb(0xFF1744), 0.4f);
  // The dark spikes reach 0.49 s and are broader than the coloured ones at 0.46 s drawn over them,
  // so a dark edge remains visible. The body at 0.29 s follows and covers the spikes' roots at
  // 0.26 s.
  art.Spikes(c.x, c.y, 0.26f * s, 0.49f * s, kSpikes, -90.0f, kOutline, 0.62f);
  FacetedSpikes(art, {c, 0.26f * s, 0.46f * s, kSpikes, -90.0f, 0.5f}, Rgb(0xFF7B7B), Rgb(0x8A0F16));
  art.Circle(c.x, c.y, 0.29f * s, Rgb(0xD32030), kOutline, 0.03f * s)
      .RadialGradientCircle(c.x, c.y, 0.28f * s, Rgb(0x000000, 0.0f), Rgb(0x000000, 0.35f))
      .Circle(c.x, c.y, 0.11f * s, Rgb(0x4A0A10), kOutline, 0.015f * s)
      .Circle(c.x, c.y, 0.05f * s, Rgb(0xFF5252));
  for (int i = 0; i < 6; ++i) {
    const glm::vec2 rivet = OnCircle(c, 0.2f * s, 60.0f * F(i) - 90.0f);
    art.Circle(rivet.x, rivet.y, 0.022f * s, Rgb(0xFFB3B3), Rgb(0x5A0A10), 0.01f * s);
  }
  Highlight(art, c, 0.28f * s);
  return Finish(art, "pickup_spiky");
}

// ---- Time bombs ----------------------------------------------------------

// The body both time bombs share: dark iron with a ring of hazard marks.
void TimeBombBody(VectorArt& art, glm::vec2 c, float r) {
  art.Circle(c.x, c.y + 0.05f * r, r, kShadow)
      .Circle(c.x, c.y, r, Rgb(0x2E3139), kOutline, 0.05f * r)
      .RadialGradientCircle(c.x, c.y, 0.97f * r, Rgb(0x000000, 0.0f), Rgb(0x000000, 0.4f));
  for (int i = 0; i < 12; ++i) {
    // Twelve marks in steps of 30 degrees, each 22 long. Starting 4 degrees in leaves gaps of 8
    // centred on the multiples of 30. The even count lets the two colours alternate all the way
    // round.
    const float from = 30.0f * F(i) + 4.0f;
    art.Polygon(ArcBand(c, 0.8f * r, 0.93f * r, from, from + 22.0f), i % 2 == 0 ? Rgb(0xFF3B30) : Rgb(0xFFC400));
  }
}

eng::SpriteRef DigitShell() {
  const int size = Pixels(1.1f);
  VectorArt art(size, size);
  const float s = F(size);
  const glm::vec2 c{0.5f * s, 0.5f * s};
  const float r = 0.47f * s;
  TimeBombBody(art, c, r);
  // The well the count face sits in, a little larger than the face.
  const float well = 0.5f * F(Pixels(0.5f)) + 0.05f * s;
  // The well reaches 35 + 7.7 = 42.7 pixels from the centre, 35 being half of the 70-pixel count
  // face. Both sizes rest on the 0.5 units in CountFace, so a change there has to be made here
  // too.
  art.RoundedRect(c.x - well - 3.0f, c.y - well - 3.0f, 2.0f * (well + 3.0f), 2.0f * (well + 3.0f), 0.22f * s,
                  kSteel.base, kOutline, 2.5f)
      .RoundedRect(c.x - well, c.y - well, 2.0f * well, 2.0f * well, 0.19f * s, Rgb(0x0C0D11), kSteel.dark, 2.0f);
  Highlight(art, c, r);
  return Finish(art, "timebomb_shell");
}

// Segments a..g of a seven-segment digit: top, top right, bottom right, bottom,
// bottom left, top left, middle.
constexpr std::array<std::uint8_t, 10> kSegmentsOfDigit = {0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                                           0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

// The box a digit has to fill, in pixels, with x and y at its top left corner; thickness is the
// full width of a segment's stroke.
struct DigitBox {
  float x, y, w, h, thickness;
};

// Takes a single digit from 0 to 9, as it indexes the table of segments directly.
void SevenSegmentDigit(VectorArt& art, const DigitBox& box, int digit) {
  const float t = box.thickness;
  // The segments' centre lines lie half a stroke inside the box, so before the lean their outer
  // edges touch its sides.
  const float left = box.x + 0.5f * t;
  const float right = box.x + box.w - 0.5f * t;
  const float top = box.y + 0.5f * t;
  const float middle = box.y + 0.5f * box.h;
  const float bottom = box.y + box.h - 0.5f * t;
  // Pulls each end back from the corner. The round caps take back 0.5 t of the 0.8 t, and a thin
  // dark gap stays between neighbouring segments.
  const float gap = 0.8f * t;
  // Entry i is switched by bit i of the digit's pattern, so this order has to stay the one the
  // table above is written in.
  const std::array<std::array<glm::vec2, 2>, 7> segments = {{
      {{{left + gap, top}, {right - gap, top}}},
      {{{right, top + gap}, {right, middle - gap}}},
      {{{right, middle + gap}, {right, bottom - gap}}},
      {{{left + gap, bottom}, {right - gap, bottom}}},
      {{{left, middle + gap}, {left, bottom - gap}}},
      {{{left, top + gap}, {left, middle - gap}}},
      {{{left + gap, middle}, {right - gap, middle}}},
  }};
  // A slight lean, as on a stopwatch.
  auto lean = [&](glm::vec2 p) { return glm::vec2(p.x - 0.12f * (p.y - middle), p.y); };
  const std::uint8_t lit = kSegmentsOfDigit[static_cast<std::size_t>(digit)];
  // Unlit segments first, then the glow of the lit ones, then their white cores. Drawing segment
  // by segment would lay one segment's glow over the core of its neighbour.
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const bool on = (lit >> i) & 1u;
      const glm::vec2 a = lean(segments[i][0]);
      const glm::vec2 b = lean(segments[i][1]);
      if (pass == 0 && !on) art.Capsule(a.x, a.y, b.x, b.y, 0.5f * t, Rgb(0xFFFFFF, 0.07f));
      if (pass == 1 && on) art.Capsule(a.x, a.y, b.x, b.y, 0.5f * t + 2.5f, Rgb(0xFF6E40, 0.35f));
      if (pass == 2 && on) art.Capsule(a.x, a.y, b.x, b.y, 0.5f * t, Color::White());
    }
  }
}

eng::SpriteRef CountFace(int count) {
  const int size = Pixels(0.5f);
  VectorArt art(size, size);
  const float s = F(size);
  art.RoundedRect(2.0f, 2.0f, s - 4.0f, s - 4.0f, 0.18f * s, Rgb(0x111318), Rgb(0x3C4350), 3.0f)
      .RoundedRect(6.0f, 6.0f, s - 12.0f, 0.3f * s, 0.12f * s, Rgb(0xFFFFFF, 0.06f));
  const float h = 0.66f * s;
  const float y = 0.5f * (s - h);
  // Below 10 one wide digit stands in the middle. From 10 on two narrower ones share the face: 12
  // is split into 12 / 10 = 1 and 12 % 10 = 2. More than two digits do not fit this scheme, so the
  // count must stay within 0 to 99.
  if (count < 10) {
    const float w = 0.4f * s;
    SevenSegmentDigit(art, {0.5f * (s - w), y, w, h, 0.1f * s}, count);
  } else {
    const float w = 0.3f * s;
    const float between = 0.06f * s;
    // Centres the pair: two digits of 0.3 s and a space of 0.06 s take up 0.66 s, which leaves
    // 0.17 s on each side.
    const float x = 0.5f * (s - 2.0f * w - between);
    SevenSegmentDigit(art, {x, y, w, h, 0.085f * s}, count / 10);
    SevenSegmentDigit(art, {x + w + between, y, w, h, 0.085f * s}, count % 10);
  }
  return Finish(art, Numbered("timebomb_digit_", count));
}

eng::SpriteRef ClockShell() {
  const int size = Pixels(1.1f);
  VectorArt art(size, size);
  const float s = F(size);
  const glm::vec2 c{0.5f * s, 0.5f * s};
  const float r = 0.49f * s;
  // The needle (0.45 units from the centre) just clears the ticks' inner ends.
  const float face = 0.42f * s;
  TimeBombBody(art, c, r);
  art.Circle(c.x, c.y, face + 0.035f * s, kSteel.base, kOutline, 2.5f)
      .Circle(c.x, c.y, face, Rgb(0xF3EEE2), kSteel.dark, 1.5f)
      .RadialGradientCircle(c.x, c.y, face, Rgb(0x000000, 0.0f), Rgb(0x000000, 0.12f))
      .Polygon(Wedge(c, face, -105.0f, -75.0f), Rgb(0xFF3B30, 0.35f));
  for (int i = 0; i < 12; ++i) {
    // Starts at the top and goes clockwise. Every third tick is longer and thicker, and the first
    // one is red, in the middle of the red wedge that spans 15 degrees to each side of it.
    const float a = 30.0f * F(i) - 90.0f;
    const bool major = i % 3 == 0;
    const glm::vec2 from = OnCircle(c, face - (major ? 0.11f : 0.07f) * s, a);
    const glm::vec2 to = OnCircle(c, face - 0.025f * s, a);
    art.Line(from.x, from.y, to.x, to.y, i == 0 ? Rgb(0xE0201B) : Rgb(0x2A2D35), major ? 4.5f : 2.5f);
  }
  art.Circle(c.x, c.y, 0.07f * s, kSteel.base, kOutline, 2.0f).Circle(c.x, c.y, 0.025f * s, kSteel.dark);
  Polyline(art, ArcPoints(c, face - 0.05f * s, 200.0f, 245.0f, 10), Rgb(0xFFFFFF, 0.8f), 0.025f * s);
  return Finish(art, "timebomb_clock_shell");
}

eng::SpriteRef ClockNeedle() {
  VectorArt art(Pixels(0.1f), Pixels(0.45f));
  const float w = Wf(art);
  const float h = Hf(art);
  const float mid = 0.5f * w;
  const std::vector<glm::vec2> blade{{mid, 1.5f},           {w - 1.5f, 0.22f * h}, {0.62f * w, 0.24f * h},
                                     {0.68f * w, h - 1.0f}, {0.32f * w, h - 1.0f}, {0.38f * w, 0.24f * h},
                                     {1.5f, 0.22f * h}};
  art.Polygon(blade, Rgb(0xE53935), kOutline, 1.5f).Line(mid, 0.12f * h, mid, h - 4.0f, Rgb(0xFF8A80), 1.2f);
  // Works on a copy, so the sprite returned by ToSprite keeps its own pivot. The copy's pivot lies
  // in the middle of a short edge, so the needle can turn about its end and not its centre.
  auto needle = std::make_shared<eng::Sprite>(*art.ToSprite("timebomb_needle", kPixelsPerUnit));
  needle->pivot = {0.5f, 0.0f};
  return needle;
}

// ---- Rings the scene scales ----------------------------------------------

eng::SpriteRef BlastRange() {
  // 512 pixels for 2 units, so the circle's natural radius is about 1 unit. It is finished with
  // the ring density and not through Finish, which would make it larger in the scene.
  const int size = Pixels(2.0f, kRingPixelsPerUnit);
  VectorArt art(size, size);
  const float s = F(size);
  const glm::vec2 c{0.5f * s, 0.5f * s};
  const float r = 0.5f * s;
  art.Circle(c.x, c.y, r - 4.0f, Rgb(0xFF5A4A, 0.06f)).Ring(c.x, c.y, r - 30.0f, r - 26.0f, Rgb(0xFF5A4A, 0.12f));
  constexpr int kDashes = 40;
  for (int i = 0; i < kDashes; ++i) {
    // Forty dashes in steps of 9 degrees, each 5 long with 4 between them.
    const float from = 360.0f * F(i) / F(kDashes);
    art.Polygon(ArcBand(c, r - 12.0f, r - 3.0f, from, from + 5.0f), Rgb(0xFF6A55, 0.55f));
  }
  return art.ToSprite("timebomb_blast_range", kRingPixelsPerUnit);
}

eng::SpriteRef WaveSphere() {
  const int size = Pixels(2.0f, kRingPixelsPerUnit);
  VectorArt art(size, size);
  const float s = F(size);
  const glm::vec2 c{0.5f * s, 0.5f * s};
  const float r = 0.5f * s - 1.0f;
  const Color inner = Rgb(0x4DFFA6);
  const Color rim = Rgb(0xC8FFE0);
  Halo(art, c, 0.0f, r - 10.0f, 64, [&](float f) {
    // The fourth power keeps the middle almost clear and lets the light rise close to the rim:
    // halfway out the alpha is 0.06 + 0.5 × 0.0625, about 0.09, and at the rim 0.56.
    const float rise = f * f * f * f;
    return WithAlpha(Color::Lerp(inner, rim, rise), 0.06f + 0.5f * rise);
  });
  art.Ring(c.x, c.y, r - 10.0f, r - 3.0f, WithAlpha(rim, 0.9f)).Ring(c.x, c.y, r - 3.0f, r, WithAlpha(rim, 0.35f));
  return art.ToSprite("wave_sphere", kRingPixelsPerUnit);
}

// ---- Black hole ----------------------------------------------------------

constexpr float kHoleRadiusFraction = 0.25f;  // of the sprite's width

eng::SpriteRef BlackHoleCore() {
  const int size = Pixels(1.6f);
  VectorArt art(size, size);
  const float s = F(size);
  const glm::vec2 c{0.5f * s, 0.5f * s};
  const float hole = kHoleRadiusFraction * s;
  const Color hot = Rgb(0xFFA066);
  const Color warm = Rgb(0xD04DFF);
  const Color cool = Rgb(0x5B3BFF);
  Halo(art, c, hole, 0.5f * s, 48, [&](float f) {
    // Runs from hot to warm over the first 35 percent and from warm to cool over the rest. Both
    // halves give warm at 0.35, so there is no visible step.
    const Color colour = f < 0.35f ? Color::Lerp(hot, warm, f / 0.35f) : Color::Lerp(warm, cool, (f - 0.35f) / 0.65f);
    // The alpha drops to nothing towards the canvas edge, so the square of the sprite does not
    // show.
    return WithAlpha(colour, 0.95f * std::pow(1.0f - f, 1.6f));
  });
  // The rings begin at or just inside the hole's radius and the dark disc follows, covering the
  // inner pixel, so no gap opens between them. The lining below must come after the disc, which
  // would hide it.
  art.Ring(c.x, c.y, hole, hole + 0.05f * s, Rgb(0xFFC890, 0.45f))
      .Ring(c.x, c.y, hole - 1.0f, hole + 0.014f * s, Rgb(0xFFF2DE))
      .Circle(c.x, c.y, hole, Rgb(0x020106));
  // A faint purple lining inside the horizon gives the hole its depth.
  Halo(art, c, 0.6f * hole, hole, 16, [](float f) { return Rgb(0x4A1F8C, 0.7f * f * f); });
  return Finish(art, "blackhole_core");
}

// Spiral arms of matter falling in; the centre is left open for the core.
eng::SpriteRef BlackHoleSwirl() {
  const int size = Pixels(1.6f);
  VectorArt art(size, size);
  const float s = F(size);
  const glm::vec2 c{0.5f * s, 0.5f * s};
  // Same fraction and same canvas size as the core, so both holes match when the two sprites are
  // laid over each other. A change to one sprite's size has to be made to the other as well.
  const float hole = kHoleRadiusFraction * s;
  constexpr int kArms = 3;
  constexpr int kSteps = 64;
  struct Pass {
    float width;
    Color colour;
  };
  // From wide and faint to narrow and bright, drawn in this order so that each arm gets a bright
  // core in a soft edge. The last factor of the width below starts an arm at 0.3 of its width and
  // reaches 1 at t = 0.14.
  const std::array<Pass, 3> passes = {
      {{0.15f * s, Rgb(0x9F6BFF, 0.2f)}, {0.075f * s, Rgb(0xE2A6FF, 0.38f)}, {0.028f * s, Rgb(0xFFE6CC, 0.8f)}}};
  for (int arm = 0; arm < kArms; ++arm) {
    std::vector<glm::vec2> spiral;
    for (int i = 0; i <= kSteps; ++i) {
      const float t = F(i) / F(kSteps);
      const float radius = 0.95f * hole + (0.49f * s - 0.95f * hole) * t;
      // The arms start 120 degrees apart, and each winds back by 170 degrees on its way out.
      spiral.push_back(OnCircle(c, radius, 120.0f * F(arm) - 170.0f * t));
    }
    for (const Pass& pass : passes) {
      // Thick where it plunges in, thinning to nothing at the outer end.
      art.Polygon(
          Ribbon(spiral,
                 [&](float t) { return pass.width * std::pow(1.0f - t, 0.8f) * std::min(1.0f, 5.0f * t + 0.3f); }),
          pass.colour);
    }
    for (int k = 1; k <= 3; ++k) {
      // A quarter, half and three quarters of the way along the arm, at points 16, 32 and 48; the
      // motes shrink outwards in the ratio 3 : 2 : 1.
      const glm::vec2 mote = spiral[static_cast<std::size_t>(k * kSteps / 4)];
      art.Circle(mote.x, mote.y, 0.007f * s * F(4 - k), Rgb(0xFFF3E0, 0.85f));
    }
  }
  return Finish(art, "blackhole_swirl");
}

// A red hazard ring with warning signs, spun round the hole.
eng::SpriteRef BlackHoleAlert() {
  const int size = Pixels(2.6f);
  VectorArt art(size, size);
  const float s = F(size);
  const glm::vec2 c{0.5f * s, 0.5f * s};
  const float outer = 0.47f * s;
  const float inner = 0.42f * s;
  const Color red = Rgb(0xFF1E3C);
  art.Ring(c.x, c.y, 0.38f * s, 0.5f * s - 1.0f, Rgb(0xFF1E3C, 0.1f))
      .Ring(c.x, c.y, 0.385f * s, 0.39f * s, Rgb(0xFF1E3C, 0.5f));
  constexpr int kSigns = 4;
  for (int i = 0; i < kSigns; ++i) {
    const float a = 90.0f * F(i);
    // Two arcs fill the quarter between signs, from 12 to 43 and from 47 to 78 degrees. That
    // leaves 4 degrees between the arcs and 24 around each sign, whose base needs about 8 to
    // either side.
    for (float from : {a + 12.0f, a + 47.0f}) {
      art.Polygon(ArcBand(c, inner, outer, from, from + 31.0f), red, Rgb(0x6E0010), 2.0f);
    }
    const glm::vec2 sign = OnCircle(c, 0.5f * (inner + outer), a);
    // up points away from the hole and side lies across it. The triangle, the bar and the dot are
    // all placed along these two, so the whole sign turns with its place on the ring.
    const glm::vec2 up = glm::normalize(sign - c);
    const glm::vec2 side{-up.y, up.x};
    const float h = 0.1f * s;
    // The sign stands with its point outward.
    const glm::vec2 tip = sign + up * (0.58f * h);
    const glm::vec2 baseL = sign - up * (0.42f * h) + side * (0.58f * h);
    const glm::vec2 baseR = sign - up * (0.42f * h) - side * (0.58f * h);
    art.Polygon({tip, baseL, baseR}, Rgb(0xFFD400), Rgb(0x3A2A00), 3.0f);
    const glm::vec2 barTop = sign + up * (0.28f * h);
    const glm::vec2 barEnd = sign - up * (0.02f * h);
    const glm::vec2 dot = sign - up * (0.2f * h);
    art.Line(barTop.x, barTop.y, barEnd.x, barEnd.y, Rgb(0x1A1200), 0.09f * h * 1.4f)
        .Circle(dot.x, dot.y, 0.065f * h, Rgb(0x1A1200));
  }
  return Finish(art, "blackhole_alert");
}

// ---- Assembly ------------------------------------------------------------

std::vector<eng::SpriteRef> SinglePickups() {
  // BuildPickupArt takes this list apart by position: three sparks, the shields, the star, the
  // mine. Adding or moving a sprite here means changing the indices there.
  std::vector<eng::SpriteRef> sprites{BombSpark(0, 8, -90.0f), BombSpark(1, 6, -75.0f), BombSpark(2, 10, -60.0f)};
  for (int type = 1; type <= PickupArt::kShieldTypes; ++type) sprites.push_back(ShieldBooster(type));
  sprites.push_back(GoldStar());
  sprites.push_back(SpikyMine());
  return sprites;
}

std::vector<eng::SpriteRef> DigitTimeBomb() {
  // The shell leads and the faces follow in counting order from 0, so once the shell is split off,
  // a face's index is the count it shows.
  std::vector<eng::SpriteRef> sprites{DigitShell()};
  for (int count = 0; count <= PickupArt::kMaxTimeBombCount; ++count) sprites.push_back(CountFace(count));
  return sprites;
}

}  // namespace

// Gathers the sprites group by group. The single ones are added without a check whether they are
// set. A new field has to be added here by hand, or it will be left out of the list.
std::vector<eng::SpriteRef> PickupArt::All() const {
  std::vector<eng::SpriteRef> all;
  for (const auto* family : {&powerBoosters, &waveBoosters, &bombs}) {
    for (const std::vector<eng::SpriteRef>& row : *family) all.insert(all.end(), row.begin(), row.end());
  }
  for (const auto* group : {&bombSparks, &shieldBoosters}) all.insert(all.end(), group->begin(), group->end());
  all.push_back(star);
  all.push_back(spikyObject);
  all.push_back(timeBombShell);
  all.insert(all.end(), timeBombDigits.begin(), timeBombDigits.end());
  for (const eng::SpriteRef& s :
       {clockBombShell, clockNeedle, blastRange, blackHoleCore, blackHoleSwirl, blackHoleAlert, waveSphere}) {
    all.push_back(s);
  }
  return all;
}

PickupArt BuildPickupArt() {
  using Job = std::function<std::vector<eng::SpriteRef>()>;
  // Each job returns a list, even for a single sprite, so that all of them fit one type and their
  // results can be read back in the same way.
  std::vector<Job> jobs;
  // type is captured by value because the jobs run after the loop has ended, when a reference to
  // its variable would be dangling.
  for (int type = 1; type <= PickupArt::kBoosterTypes; ++type) jobs.push_back([type] { return PowerRows(type); });
  for (int type = 1; type <= PickupArt::kBoosterTypes; ++type) jobs.push_back([type] { return WaveRows(type); });
  for (int type = 1; type <= PickupArt::kBombTypes; ++type) jobs.push_back([type] { return BombRows(type); });
  jobs.push_back(SinglePickups);
  jobs.push_back(DigitTimeBomb);
  jobs.push_back([] { return std::vector<eng::SpriteRef>{ClockShell(), ClockNeedle(), BlastRange()}; });
  jobs.push_back([] { return std::vector<eng::SpriteRef>{BlackHoleCore(), BlackHoleSwirl(), BlackHoleAlert()}; });
  jobs.push_back([] { return std::vector<eng::SpriteRef>{WaveSphere()}; });
  const std::vector<std::vector<eng::SpriteRef>> done = RunInTurn(jobs);

  // Walks through the results in the order in which the jobs were added. Each step has to take
  // exactly one result; a job added above without its counterpart here would shift everything
  // behind it.
  auto next = done.begin();
  PickupArt art;
  for (int type = 0; type < PickupArt::kBoosterTypes; ++type) art.powerBoosters.push_back(*next++);
  for (int type = 0; type < PickupArt::kBoosterTypes; ++type) art.waveBoosters.push_back(*next++);
  for (int type = 0; type < PickupArt::kBombTypes; ++type) art.bombs.push_back(*next++);
  // The references to entries stay valid because done is constant and lives until the function
  // returns.
  const std::vector<eng::SpriteRef>& singles = *next++;
  art.bombSparks.assign(singles.begin(), singles.begin() + 3);
  art.shieldBoosters.assign(singles.begin() + 3, singles.begin() + 3 + PickupArt::kShieldTypes);
  // With three shield types the star is entry 6 and the mine entry 7, after the three sparks and
  // the shields.
  art.star = singles[3 + PickupArt::kShieldTypes];
  art.spikyObject = singles[4 + PickupArt::kShieldTypes];
  const std::vector<eng::SpriteRef>& digitBomb = *next++;
  art.timeBombShell = digitBomb.front();
  art.timeBombDigits.assign(digitBomb.begin() + 1, digitBomb.end());
  const std::vector<eng::SpriteRef>& clockBomb = *next++;
  art.clockBombShell = clockBomb[0];
  art.clockNeedle = clockBomb[1];
  art.blastRange = clockBomb[2];
  const std::vector<eng::SpriteRef>& hole = *next++;
  art.blackHoleCore = hole[0];
  art.blackHoleSwirl = hole[1];
  art.blackHoleAlert = hole[2];
  art.waveSphere = next->front();
  return art;
}

namespace {

using PickupArtCache = BuiltOncePerRun<&BuildPickupArt>;

}  // namespace

// Goes through the same cache type as IsPickupArtReady, so that function answers for the set
// handed out here. BuildPickupArt called directly bypasses the cache and draws a set of its own.
const PickupArt& GetPickupArt() { return PickupArtCache::Get(); }

bool IsPickupArtReady() { return PickupArtCache::IsReady(); }

}  // namespace game
