/*
 * Draws the player's sprites in code: one ball per skin, one chain link per skin, a pivot and a
 * glow. Two constant tables hold the looks, and a row's position is its skin number. DrawBall
 * layers spikes, body, emblem, shading and rim, passing a Body to the emblem drawers, while
 * DrawLink lays metal tubes along a closed centre line. BuildPlayerArt runs these as a list of
 * jobs and cuts the results back into skins by position, so job order matters. GetPlayerArt and
 * IsPlayerArtReady share one cache type around that build.
 */
#include "game/art/PlayerArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/VectorArt.h"
#include "game/art/ArtColors.h"
#include "game/art/ArtJobs.h"
#include "game/art/ArtShapes.h"
#include "game/art/BuiltOncePerRun.h"
#include "game/foundation/PrefKeys.h"

namespace game {
namespace {

using eng::Color;
using eng::VectorArt;

// Canvas sizes are in pixels and world sizes in units; their quotient is the pixels per unit given
// to ToSprite. A ball gets 192 / 0.7, about 274, so changing the pixels alone alters sharpness,
// not size in the world. Several details below are fixed pixel counts, though (rims of 2.5 and 3),
// and would look thinner on a larger canvas.
constexpr int kBallPixels = 192;
constexpr float kBallWorldSize = 0.7f;
constexpr int kLinkWidth = 48;
constexpr int kLinkHeight = 96;
// Measured along the link's height: 96 / 0.25 = 384 pixels per unit, which makes the 48 pixel
// width 0.125 units.
constexpr float kLinkWorldLength = 0.25f;
constexpr int kPivotPixels = 128;
constexpr float kPivotWorldSize = 0.45f;

// What covers the body of a ball, over its base colour.
enum class Emblem {
  Rivets,
  Rings,
  Flame,
  Segments,
  Snowflake,
  Spots,
  Waves,
  SunRays,
  Cracks,
  Swirl,
  Star,
  Core,
  Bolt,
  Rainbow,
  Skull,
  Galaxy
};

// One row of the ball table. Lengths are fractions of the half canvas (96 pixels), so a bodyRadius
// of 0.60 gives a body of 57.6 pixels.
struct BallDesign {
  const char* name;
  // Five colours of the same type stand side by side, so two swapped in a table row still compile
  // and only show in the picture.
  std::uint32_t body;
  std::uint32_t accent;
  std::uint32_t spikeLit;
  std::uint32_t spikeShadow;
  std::uint32_t outline;
  // Spikes in the long row; the short row, where there is one, has the same number so that one
  // falls into each gap.
  int spikes;
  float spikeReach;  // tip radius over the half canvas
  float bodyRadius;  // over the half canvas
  Emblem emblem;
  // How often the emblem repeats its motif, with a meaning set by each drawer. It is 0 in the rows
  // for Rings, Spots, Cracks, Bolt and Skull, whose drawers never read it; Flame divides by it
  // outside any loop, so it needs a positive count.
  int emblemCount;
  bool secondRow;  // short spikes between the long ones
};

// Index = skin number. Skin 0 is the one every new player starts with.
constexpr std::array<BallDesign, 16> kBalls{{
    {"iron", 0x8A9099, 0x5B6068, 0xE6EAF0, 0x4A4F57, 0x23262B, 8, 0.97f, 0.60f, Emblem::Rivets, 8, false},
    {"gold", 0xE8B83A, 0xB07D10, 0xFFF2B0, 0x9C6B12, 0x5A3A05, 10, 0.96f, 0.60f, Emblem::Rings, 0, false},
    {"ember", 0xC7372F, 0xFF9A3C, 0xFFD08A, 0x8E2A12, 0x3D0E0A, 9, 0.97f, 0.60f, Emblem::Flame, 7, false},
    {"emerald", 0x2E9E5B, 0x9CF2B5, 0xF0F5F0, 0x5E6B66, 0x0F3A22, 12, 0.90f, 0.62f, Emblem::Segments, 6, false},
    {"frost", 0x9ED8F0, 0xFFFFFF, 0xFFFFFF, 0x5FA8CF, 0x1E4D6B, 6, 0.99f, 0.58f, Emblem::Snowflake, 6, true},
    {"toxic", 0x8FD13F, 0x4E7D1C, 0xE2B8F8, 0x5B2A86, 0x22330C, 7, 0.97f, 0.60f, Emblem::Spots, 0, false},
    {"ocean", 0x2B77C9, 0x7FD3F7, 0xDDF3FF, 0x2A4F7A, 0x0F2540, 9, 0.95f, 0.61f, Emblem::Waves, 3, false},
    {"sunburst", 0xF39C2B, 0xFFE066, 0xFFE9A8, 0xB5541A, 0x5C2A06, 16, 0.90f, 0.62f, Emblem::SunRays, 12, false},
    {"obsidian", 0x2A2530, 0xFF4B2B, 0x8A8294, 0x1A171E, 0x0B0A0D, 7, 0.99f, 0.58f, Emblem::Cracks, 0, false},
    {"peppermint", 0xFFFFFF, 0xE8304A, 0xFFFFFF, 0xB9C0CB, 0x7A1020, 10, 0.95f, 0.61f, Emblem::Swirl, 6, false},
    {"royal", 0x6A2FA8, 0xF5C542, 0xFFE7A0, 0xA4761C, 0x2A0F45, 8, 0.97f, 0.60f, Emblem::Star, 5, false},
    {"nebula", 0x2B1B4F, 0xB39CFF, 0xF1ECFF, 0x5C5478, 0x120A24, 14, 0.97f, 0.58f, Emblem::Galaxy, 4, true},
    {"magma", 0x3A1A12, 0xFF7A1A, 0x9C6652, 0x2A120C, 0x140705, 11, 0.96f, 0.60f, Emblem::Core, 6, false},
    {"storm", 0x1F2F6B, 0xFFE23D, 0xA8ECFF, 0x2D5D8F, 0x0A1233, 8, 0.97f, 0.60f, Emblem::Bolt, 0, false},
    {"rainbow", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xB8BCC6, 0x3A3550, 12, 0.94f, 0.61f, Emblem::Rainbow, 7, false},
    {"bone", 0xEDE3C8, 0x3B2F2A, 0xFFF8E6, 0xA8997A, 0x3B2F2A, 8, 0.97f, 0.60f, Emblem::Skull, 0, false},
}};
// Ties the table to the number of skins the preferences know. It compares the declared array size,
// not the rows written out: a row left out is zero-filled with a null name. Change the size, the
// rows and the preference count together.
static_assert(kBalls.size() == PrefKeys::kBallSkinCount);

// Everything an emblem needs: where the body is and its colours.
struct Body {
  // A reference to the canvas being drawn, so a Body must not outlive the DrawBall call that makes
  // it.
  VectorArt& art;
  glm::vec2 centre;
  float radius;
  Color base;
  Color accent;
  Color outline;
  int count;
};

// Rivets sit at 0.72 of the body radius and are 0.11 in radius, so they end at 0.83, short of the
// rim. Each gets a small light dot shifted up and left, matching the light of ShadeSphere.
void DrawRivets(const Body& b) {
  for (int i = 0; i < b.count; ++i) {
    const glm::vec2 p =
        OnCircle(b.centre, 0.72f * b.radius, 360.0f * static_cast<float>(i) / static_cast<float>(b.count));
    b.art.Circle(p.x, p.y, 0.11f * b.radius, b.accent, b.outline, 1.5f)
        .Circle(p.x - 0.03f * b.radius, p.y - 0.03f * b.radius, 0.04f * b.radius, Shade(b.base, 0.7f));
  }
  b.art.Circle(b.centre.x, b.centre.y, 0.32f * b.radius, Shade(b.base, -0.15f), b.outline, 2.0f)
      .Circle(b.centre.x, b.centre.y, 0.16f * b.radius, b.accent);
}

void DrawRings(const Body& b) {
  b.art.Ring(b.centre.x, b.centre.y, 0.58f * b.radius, 0.72f * b.radius, b.accent)
      .Ring(b.centre.x, b.centre.y, 0.24f * b.radius, 0.34f * b.radius, b.accent)
      .Circle(b.centre.x, b.centre.y, 0.12f * b.radius, Shade(b.base, 0.4f));
}

void DrawFlame(const Body& b) {
  // The second star is turned by half a point, 180 / 7 or about 25.7 degrees for ember, so its
  // tips (0.58) fall on the notches of the first (0.40) and reach past them.
  b.art.Star(b.centre.x, b.centre.y, 0.40f * b.radius, 0.86f * b.radius, b.count, -90.0f, b.accent)
      .Star(b.centre.x, b.centre.y, 0.22f * b.radius, 0.58f * b.radius, b.count,
            -90.0f + 180.0f / static_cast<float>(b.count), Rgb(0xFFE27A))
      .Circle(b.centre.x, b.centre.y, 0.2f * b.radius, Rgb(0xFFF6D0));
}

void DrawSegments(const Body& b) {
  // Six segments take 60 degrees each, starting from the top. The two tints alternate by index, so
  // an odd count would put two equal tints side by side where the circle closes.
  const float share = 360.0f / static_cast<float>(b.count);
  for (int i = 0; i < b.count; ++i) {
    const float from = share * static_cast<float>(i) - 90.0f;
    const Color colour = i % 2 == 0 ? WithAlpha(b.accent, 0.55f) : WithAlpha(Shade(b.base, -0.3f), 0.5f);
    b.art.Polygon(Wedge(b.centre, 0.94f * b.radius, from, from + share), colour);
  }
  b.art.Circle(b.centre.x, b.centre.y, 0.3f * b.radius, b.base, b.outline, 2.0f)
      .Star(b.centre.x, b.centre.y, 0.08f * b.radius, 0.22f * b.radius, 4, -90.0f, b.accent);
}

// Each arm runs from the centre to 0.8 of the radius and forks at 0.5. The fork's twigs are placed
// on a small circle round the fork point, 40 degrees either side of the arm's own heading, so they
// turn with the arm.
void DrawSnowflake(const Body& b) {
  const float width = 0.09f * b.radius;
  for (int i = 0; i < b.count; ++i) {
    const float a = -90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(b.count);
    const glm::vec2 tip = OnCircle(b.centre, 0.8f * b.radius, a);
    b.art.Line(b.centre.x, b.centre.y, tip.x, tip.y, b.accent, width);
    const glm::vec2 fork = OnCircle(b.centre, 0.5f * b.radius, a);
    for (float side : {-40.0f, 40.0f}) {
      const glm::vec2 end = OnCircle(fork, 0.26f * b.radius, a + side);
      b.art.Line(fork.x, fork.y, end.x, end.y, b.accent, 0.7f * width);
    }
  }
  b.art.Circle(b.centre.x, b.centre.y, 0.14f * b.radius, b.accent);
}

void DrawSpots(const Body& b) {
  struct Spot {
    float x, y, r;
  };
  // Offsets and radii are in body radii, with y pointing down. The farthest edge, that of the spot
  // at (-0.55, 0.20), lies about 0.71 from the centre, so no spot touches the rim.
  constexpr std::array<Spot, 7> spots{{{-0.35f, -0.30f, 0.22f},
                                       {0.30f, -0.42f, 0.14f},
                                       {0.45f, 0.15f, 0.20f},
                                       {-0.10f, 0.45f, 0.18f},
                                       {-0.55f, 0.20f, 0.12f},
                                       {0.05f, -0.02f, 0.12f},
                                       {0.20f, 0.55f, 0.09f}}};
  for (const Spot& s : spots) {
    const float x = b.centre.x + s.x * b.radius;
    const float y = b.centre.y + s.y * b.radius;
    b.art.Circle(x, y, s.r * b.radius, b.accent)
        .Circle(x - 0.3f * s.r * b.radius, y - 0.3f * s.r * b.radius, 0.35f * s.r * b.radius, Shade(b.base, 0.35f));
  }
}

void DrawWaves(const Body& b) {
  for (int band = 0; band < b.count; ++band) {
    // Three bands land at -0.45, 0 and 0.45 of the radius. The start and spacing are fixed, so
    // another count would not be centred on the body.
    const float y0 = (-0.45f + 0.45f * static_cast<float>(band)) * b.radius;
    std::vector<glm::vec2> crest;
    for (int step = -12; step <= 12; ++step) {
      const float x = static_cast<float>(step) / 12.0f * b.radius;
      // Each step advances the sine by 0.9 radians, so a full wave takes about seven of the 24
      // steps and the band shows nearly three and a half waves.
      const float y = y0 + 0.1f * b.radius * std::sin(static_cast<float>(step) * 0.9f);
      // Nothing clips to the body, so points beyond 0.84 are dropped instead. Half the crest's
      // stroke adds 0.06, which ends it near 0.90; the darker line shifted 0.1 down still stays
      // inside the rim.
      if (std::hypot(x, y) < 0.84f * b.radius) crest.push_back(b.centre + glm::vec2(x, y));
    }
    Polyline(b.art, crest, b.accent, 0.12f * b.radius);
    Polyline(b.art, Offset(crest, {0.0f, 0.1f * b.radius}), WithAlpha(Shade(b.base, -0.4f), 0.6f), 0.05f * b.radius);
  }
}

// With 12 rays each share is 30 degrees and a ray's base spans 9 degrees either side of its
// heading. The bases lie at 0.4 of the radius, just inside the 0.42 disc drawn last, which hides
// their inner edges.
void DrawSunRays(const Body& b) {
  const float share = 360.0f / static_cast<float>(b.count);
  for (int i = 0; i < b.count; ++i) {
    const float a = share * static_cast<float>(i);
    const glm::vec2 tip = OnCircle(b.centre, 0.9f * b.radius, a);
    const glm::vec2 left = OnCircle(b.centre, 0.4f * b.radius, a - 0.3f * share);
    const glm::vec2 right = OnCircle(b.centre, 0.4f * b.radius, a + 0.3f * share);
    b.art.Polygon({left, tip, right}, b.accent);
  }
  b.art.Circle(b.centre.x, b.centre.y, 0.42f * b.radius, b.accent, Shade(b.base, -0.25f), 2.0f)
      .Circle(b.centre.x, b.centre.y, 0.26f * b.radius, Rgb(0xFFF3B0));
}

void DrawCracks(const Body& b) {
  // Hand-placed so the fissures look split open rather than stamped round the centre.
  struct Crack {
    float angle;
    std::array<float, 4> bends;  // degrees off the crack's heading at each step out
    // At most 4, the length of bends; in a crack of 3 steps the last bend is not used.
    int steps;
  };
  constexpr std::array<Crack, 5> cracks{{{15.0f, {-8.0f, 10.0f, 4.0f, 18.0f}, 4},
                                         {100.0f, {6.0f, -14.0f, -4.0f, 0.0f}, 3},
                                         {158.0f, {-4.0f, 16.0f, -10.0f, 6.0f}, 4},
                                         {232.0f, {10.0f, 2.0f, -16.0f, 0.0f}, 3},
                                         {300.0f, {-12.0f, -2.0f, 12.0f, -6.0f}, 4}}};
  b.art.RadialGradientCircle(b.centre.x, b.centre.y, 0.6f * b.radius, WithAlpha(b.accent, 0.8f),
                             WithAlpha(b.accent, 0.0f));
  for (const Crack& c : cracks) {
    std::vector<glm::vec2> crack{b.centre};
    for (int k = 0; k < c.steps; ++k) {
      // Always divided by 4, not by steps, so all cracks share the same radii: 0.22, 0.44, 0.66
      // and 0.88 of the body. A crack of 3 steps therefore stops at 0.66. The first crack, heading
      // 15 degrees, bends through 7, 25, 19 and 33 degrees.
      const float radius = 0.88f * b.radius * static_cast<float>(k + 1) / 4.0f;
      crack.push_back(OnCircle(b.centre, radius, c.angle + c.bends[static_cast<std::size_t>(k)]));
    }
    // The wide translucent stroke must come first, as the thin bright one is laid on top to look
    // like heat inside the crack.
    Polyline(b.art, crack, WithAlpha(b.accent, 0.45f), 0.13f * b.radius);
    Polyline(b.art, crack, Rgb(0xFFC36B), 0.045f * b.radius);
  }
  b.art.Circle(b.centre.x, b.centre.y, 0.12f * b.radius, Rgb(0xFFE2A0));
}

// Builds each blade from two copies of one spiral that turns 70 degrees on its way out, set half a
// share apart. With six blades, the first has edges running from 0 to 70 and from 30 to 100
// degrees, and the gap to the next is as wide as the blade.
void DrawSwirl(const Body& b) {
  const float share = 360.0f / static_cast<float>(b.count);
  for (int i = 0; i < b.count; ++i) {
    const float start = share * static_cast<float>(i);
    std::vector<glm::vec2> blade;
    // Out along one spiral, round a stretch of rim, back in along the next.
    for (int k = 0; k <= 10; ++k) {
      const float t = static_cast<float>(k) / 10.0f;
      blade.push_back(OnCircle(b.centre, 0.95f * b.radius * t, start + 70.0f * t));
    }
    // Walked from the rim inwards so the points go round the blade in order; counting upwards here
    // would make the polygon cross itself.
    for (int k = 10; k >= 0; --k) {
      const float t = static_cast<float>(k) / 10.0f;
      blade.push_back(OnCircle(b.centre, 0.95f * b.radius * t, start + 0.5f * share + 70.0f * t));
    }
    b.art.Polygon(blade, b.accent);
  }
  b.art.Circle(b.centre.x, b.centre.y, 0.18f * b.radius, b.base, b.accent, 3.0f);
}

void DrawStar(const Body& b) {
  b.art.Ring(b.centre.x, b.centre.y, 0.78f * b.radius, 0.86f * b.radius, b.accent)
      .Star(b.centre.x, b.centre.y, 0.30f * b.radius, 0.70f * b.radius, b.count, -90.0f, b.accent,
            Shade(b.accent, -0.45f), 2.0f)
      .Star(b.centre.x, b.centre.y, 0.14f * b.radius, 0.34f * b.radius, b.count, -90.0f, Shade(b.accent, 0.5f));
}

// The glow fades from the centre to nothing at 0.9 of the radius. The streaks over it start at
// 0.45 and lean 10 degrees as they go out, which keeps them from looking like plain spokes.
void DrawCore(const Body& b) {
  b.art.RadialGradientCircle(b.centre.x, b.centre.y, 0.9f * b.radius, Rgb(0xFFE08A), WithAlpha(b.accent, 0.0f));
  for (int i = 0; i < b.count; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(b.count) + 15.0f;
    const glm::vec2 from = OnCircle(b.centre, 0.45f * b.radius, a);
    const glm::vec2 to = OnCircle(b.centre, 0.9f * b.radius, a + 10.0f);
    b.art.Line(from.x, from.y, to.x, to.y, WithAlpha(b.accent, 0.9f), 0.07f * b.radius);
  }
  b.art.Circle(b.centre.x, b.centre.y, 0.25f * b.radius, Rgb(0xFFF4D0));
}

void DrawBolt(const Body& b) {
  const float r = b.radius;
  const glm::vec2 c = b.centre;
  // Corners are listed in order round the outline, in body radii from the centre with y down. The
  // same list, shifted slightly right and down, makes the shadow, which is drawn before the bolt
  // to lie beneath it.
  const std::vector<glm::vec2> bolt{c + glm::vec2(0.12f, -0.78f) * r, c + glm::vec2(-0.38f, 0.08f) * r,
                                    c + glm::vec2(-0.04f, 0.08f) * r, c + glm::vec2(-0.16f, 0.78f) * r,
                                    c + glm::vec2(0.40f, -0.14f) * r, c + glm::vec2(0.05f, -0.14f) * r};
  b.art.Ring(c.x, c.y, 0.82f * r, 0.9f * r, WithAlpha(Rgb(0x6FD6FF), 0.7f))
      .Polygon(Offset(bolt, {0.04f * r, 0.05f * r}), WithAlpha(Color::Black(), 0.35f))
      .Polygon(bolt, b.accent, Shade(b.accent, 0.6f), 2.0f);
}

// Takes its colours from its own list rather than the accent, and its wedges reach the full
// radius, so the body colour does not show. Seven wedges use each colour once; an eighth would
// wrap round to red next to the first red.
void DrawRainbow(const Body& b) {
  constexpr std::array<std::uint32_t, 7> bands{0xFF4D4D, 0xFF9F40, 0xFFE14D, 0x5CD65C, 0x4DB8FF, 0x6E6BFF, 0xC266FF};
  const float share = 360.0f / static_cast<float>(b.count);
  for (int i = 0; i < b.count; ++i) {
    const float from = share * static_cast<float>(i) - 90.0f;
    b.art.Polygon(Wedge(b.centre, b.radius, from, from + share),
                  Rgb(bands[static_cast<std::size_t>(i) % bands.size()]));
  }
  b.art.Circle(b.centre.x, b.centre.y, 0.3f * b.radius, Color::White(), WithAlpha(b.outline, 0.5f), 2.0f);
}

void DrawSkull(const Body& b) {
  const float r = b.radius;
  const glm::vec2 c = b.centre;
  // The side sign mirrors both the position and the 15 degree tilt of the eye sockets.
  for (float side : {-1.0f, 1.0f}) {
    b.art.Polygon(Ellipse(c + glm::vec2(side * 0.32f, -0.12f) * r, glm::vec2(0.22f, 0.25f) * r, side * 15.0f),
                  b.accent);
  }
  b.art.Polygon({c + glm::vec2(0.0f, 0.12f) * r, c + glm::vec2(-0.1f, 0.3f) * r, c + glm::vec2(0.1f, 0.3f) * r},
                b.accent);
  b.art.RoundedRect(c.x - 0.36f * r, c.y + 0.42f * r, 0.72f * r, 0.2f * r, 0.05f * r, b.accent);
  // Three lines in the body colour at -0.18, 0 and 0.18 cut the 0.72 wide bar into four equal
  // teeth.
  for (int i = 1; i < 4; ++i) {
    const float x = c.x + (-0.36f + 0.18f * static_cast<float>(i)) * r;
    b.art.Line(x, c.y + 0.42f * r, x, c.y + 0.62f * r, b.base, 0.05f * r);
  }
}

void DrawGalaxy(const Body& b) {
  DrawSwirl(b);
  // Nine small stars spiral out over the swirl, from 0.30 to 0.78 of the radius in turns of 40
  // degrees. Their number is fixed; the count in the table sets only the arms.
  for (int i = 0; i < 9; ++i) {
    const glm::vec2 p =
        OnCircle(b.centre, (0.3f + 0.06f * static_cast<float>(i)) * b.radius, 40.0f * static_cast<float>(i));
    b.art.Star(p.x, p.y, 0.02f * b.radius, 0.07f * b.radius, 4, 0.0f, Color::White());
  }
}

// Has a case for each Emblem and no default, so a new emblem needs its own case here or its ball
// is left with a bare body.
void DrawEmblem(Emblem emblem, const Body& b) {
  switch (emblem) {
    case Emblem::Rivets:
      return DrawRivets(b);
    case Emblem::Rings:
      return DrawRings(b);
    case Emblem::Flame:
      return DrawFlame(b);
    case Emblem::Segments:
      return DrawSegments(b);
    case Emblem::Snowflake:
      return DrawSnowflake(b);
    case Emblem::Spots:
      return DrawSpots(b);
    case Emblem::Waves:
      return DrawWaves(b);
    case Emblem::SunRays:
      return DrawSunRays(b);
    case Emblem::Cracks:
      return DrawCracks(b);
    case Emblem::Swirl:
      return DrawSwirl(b);
    case Emblem::Star:
      return DrawStar(b);
    case Emblem::Core:
      return DrawCore(b);
    case Emblem::Bolt:
      return DrawBolt(b);
    case Emblem::Rainbow:
      return DrawRainbow(b);
    case Emblem::Skull:
      return DrawSkull(b);
    case Emblem::Galaxy:
      return DrawGalaxy(b);
  }
}

// A sphere lit from the top left: darker towards the rim, a soft glow and a glint.
void ShadeSphere(VectorArt& art, glm::vec2 c, float r) {
  // The rim shade goes on first so that it does not dull the highlights. The soft glow reaches
  // about 1.02 radii at the top left, just over the body's edge, but has faded to nothing there.
  art.RadialGradientCircle(c.x, c.y, r, WithAlpha(Color::Black(), 0.0f), WithAlpha(Color::Black(), 0.38f))
      .RadialGradientCircle(c.x - 0.33f * r, c.y - 0.33f * r, 0.55f * r, WithAlpha(Color::White(), 0.6f),
                            WithAlpha(Color::White(), 0.0f))
      .Circle(c.x - 0.38f * r, c.y - 0.4f * r, 0.1f * r, WithAlpha(Color::White(), 0.85f));
}

// Paints from back to front: short spikes, long spikes, body, emblem and gloss, then the rim. Each
// layer covers the edges of the one before, so the order of the calls is what makes the picture.
eng::SpriteRef DrawBall(const BallDesign& d, int index) {
  VectorArt art(kBallPixels, kBallPixels);
  const float half = 0.5f * static_cast<float>(kBallPixels);
  const glm::vec2 c{half, half};
  const float bodyRadius = d.bodyRadius * half;
  const float reach = d.spikeReach * half;
  const Color outline = Rgb(d.outline);
  SpikeRing ring{c, bodyRadius, reach, d.spikes, -90.0f, 0.72f};
  if (d.secondRow) {
    const float share = 360.0f / static_cast<float>(d.spikes);
    // Turned by half a share to stand between the long spikes, and reaching 55% of their length.
    // For frost, with 6 spikes, that is a turn of 30 degrees and a tip at about 77 pixels against
    // 95 for the long ones.
    SpikeRing shortRow{c, bodyRadius, bodyRadius + 0.55f * (reach - bodyRadius), d.spikes, -90.0f + 0.5f * share, 0.6f};
    art.Spikes(c.x, c.y, bodyRadius, shortRow.outerRadius + 2.5f, d.spikes, shortRow.rotationDegrees, outline, 0.68f);
    FacetedSpikes(art, shortRow, Shade(Rgb(d.spikeLit), -0.1f), Rgb(d.spikeShadow));
  }
  // A dark rim round every spike keeps them readable on light backgrounds.
  art.Spikes(c.x, c.y, bodyRadius, reach + 2.5f, d.spikes, ring.rotationDegrees, outline, 0.8f);
  FacetedSpikes(art, ring, Rgb(d.spikeLit), Rgb(d.spikeShadow));
  // Goes on after both spike rows, so whatever part of a spike lies within the body radius is
  // hidden.
  art.Circle(c.x, c.y, bodyRadius, Rgb(d.body));
  const Body body{art, c, bodyRadius, Rgb(d.body), Rgb(d.accent), outline, d.emblemCount};
  // A skull's sockets are holes, so the gloss goes under them instead of over.
  const bool glossUnder = d.emblem == Emblem::Skull;
  if (!glossUnder) DrawEmblem(d.emblem, body);
  ShadeSphere(art, c, bodyRadius);
  if (glossUnder) DrawEmblem(d.emblem, body);
  // Comes last, with a clear fill, so the rim stays crisp over emblems that run to the edge, such
  // as the rainbow's wedges.
  art.Circle(c.x, c.y, bodyRadius, Color::Clear(), outline, 3.0f);
  return art.ToSprite("ball_skin_" + std::to_string(index) + "_" + d.name,
                      static_cast<float>(kBallPixels) / kBallWorldSize);
}

// All shapes but Square follow the stadium line; Double adds a second, smaller one inside it.
enum class LinkShape { Oval, Twisted, Square, Studded, Beaded, Double };

struct ChainDesign {
  const char* name;
  std::uint32_t lit;
  std::uint32_t mid;
  std::uint32_t shadow;
  std::uint32_t outline;
  LinkShape shape;
  // Read for the Oval shape only; setting it on another shape changes nothing.
  bool glows;
};

constexpr std::array<ChainDesign, 8> kChains{{
    {"iron", 0xE3E7EC, 0x9097A1, 0x555B64, 0x1F2227, LinkShape::Oval, false},
    {"gold", 0xFFF1AE, 0xE2B23C, 0x9A6A10, 0x4A3006, LinkShape::Twisted, false},
    {"copper", 0xFFD2B0, 0xC8733E, 0x7F3F1C, 0x3A1A0A, LinkShape::Square, false},
    {"steel_studs", 0xF4F8FF, 0xAAB6C6, 0x5D6B7E, 0x1C2330, LinkShape::Studded, false},
    {"ruby", 0xFFB3B8, 0xD42F3E, 0x7D1220, 0x360509, LinkShape::Beaded, false},
    {"jade", 0xC9F7DA, 0x3DBA74, 0x1E6B40, 0x0B2D1A, LinkShape::Twisted, false},
    {"amethyst", 0xE8CCFF, 0x9A4FD6, 0x55237F, 0x230C36, LinkShape::Double, false},
    {"neon", 0xE6FFFF, 0x38E8F0, 0x1687A8, 0x062A36, LinkShape::Oval, true},
}};
static_assert(kChains.size() == PrefKeys::kChainSkinCount);

struct LinkColours {
  Color lit, mid, shadow, outline;
};

// A metal tube bent along `path`: outline, body, then a glint on its upper side.
void Tube(VectorArt& art, const std::vector<glm::vec2>& path, float thickness, const LinkColours& c) {
  // Four strokes from widest to narrowest, each partly covering the last: for a thickness of 11
  // they are 14, 11, 7.7 and 2.75 pixels. The upper two are shifted up and left, leaving the
  // shadow colour visible on the lower right.
  Polyline(art, path, c.outline, thickness + 3.0f);
  Polyline(art, path, c.shadow, thickness);
  Polyline(art, Offset(path, {-0.6f, -1.2f}), c.mid, 0.7f * thickness);
  Polyline(art, Offset(path, {-1.2f, -2.4f}), c.lit, 0.25f * thickness);
}

// The centre line of a stadium-shaped link standing upright, closed.
std::vector<glm::vec2> StadiumLine(glm::vec2 c, float width, float height) {
  // Two half circles joined by straight sides. A width of 32 and height of 80 give a radius of 16
  // and arc centres 24 above and below the middle. The height must not be less than the width, or
  // the arc centres would swap over.
  const float r = 0.5f * width;
  const float straight = 0.5f * (height - width);
  // The top arc runs from left over the top to the right and the bottom arc from right to left.
  // The long sides are not added as points of their own: they are the jump between the arcs and
  // the closing point.
  std::vector<glm::vec2> path = ArcPoints(c - glm::vec2(0.0f, straight), r, 180.0f, 360.0f, 16);
  for (const glm::vec2& p : ArcPoints(c + glm::vec2(0.0f, straight), r, 0.0f, 180.0f, 16)) path.push_back(p);
  path.push_back(path.front());
  return path;
}

std::vector<glm::vec2> RoundedSquareLine(glm::vec2 c, float width, float height) {
  const float r = 0.3f * width;
  const float hx = 0.5f * width - r;
  const float hy = 0.5f * height - r;
  std::vector<glm::vec2> path;
  // Clockwise from the top right, in step with the arcs below, which start at -90 degrees and
  // advance 90 per corner. Reordering one without the other would tangle the outline.
  const std::array<glm::vec2, 4> corners{glm::vec2(hx, -hy), glm::vec2(hx, hy), glm::vec2(-hx, hy),
                                         glm::vec2(-hx, -hy)};
  for (int i = 0; i < 4; ++i) {
    const float from = -90.0f + 90.0f * static_cast<float>(i);
    for (const glm::vec2& p : ArcPoints(c + corners[static_cast<std::size_t>(i)], r, from, from + 90.0f, 6)) {
      path.push_back(p);
    }
  }
  path.push_back(path.front());
  return path;
}

eng::SpriteRef DrawLink(const ChainDesign& d, int index) {
  VectorArt art(kLinkWidth, kLinkHeight);
  const LinkColours colours{Rgb(d.lit), Rgb(d.mid), Rgb(d.shadow), Rgb(d.outline)};
  const glm::vec2 c{0.5f * kLinkWidth, 0.5f * kLinkHeight};
  const float thickness = 11.0f;
  // The path is the tube's centre line, so half its thickness falls outside it. The further 5
  // pixels make room for the widest stroke, the glow: 32 / 2 + 16 / 2 = 24, exactly half the
  // canvas width. The length works out the same way, 40 + 8 = 48.
  const float breadth = static_cast<float>(kLinkWidth) - thickness - 5.0f;
  const float length = static_cast<float>(kLinkHeight) - thickness - 5.0f;
  const std::vector<glm::vec2> oval = StadiumLine(c, breadth, length);
  switch (d.shape) {
    case LinkShape::Oval:
      if (d.glows) Polyline(art, oval, WithAlpha(colours.mid, 0.35f), thickness + 5.0f);  // the glow
      Tube(art, oval, thickness, colours);
      break;
    case LinkShape::Twisted:
      Tube(art, oval, thickness, colours);
      // The marks keep the same slant all the way round instead of turning with the path, which
      // reads as a twisted wire.
      for (const glm::vec2& p : Resampled(oval, 7.0f)) {
        art.Line(p.x - 2.5f, p.y - 3.5f, p.x + 2.5f, p.y + 3.5f, WithAlpha(colours.outline, 0.55f), 2.0f);
      }
      break;
    case LinkShape::Square:
      Tube(art, RoundedSquareLine(c, breadth, length), thickness, colours);
      break;
    case LinkShape::Studded:
      Tube(art, oval, thickness, colours);
      for (float side : {-1.0f, 1.0f}) {
        const float y = c.y + side * 0.5f * length;
        art.Circle(c.x, y, 6.5f, colours.mid, colours.outline, 2.0f).Circle(c.x - 1.5f, y - 1.5f, 2.0f, colours.lit);
      }
      break;
    case LinkShape::Beaded:
      // Beads are 11 pixels across but only 9.35 apart, so they overlap, and each is finished
      // before the next is laid partly over it.
      for (const glm::vec2& p : Resampled(oval, 0.85f * thickness)) {
        art.Circle(p.x, p.y, 0.5f * thickness + 1.5f, colours.outline)
            .Circle(p.x, p.y, 0.5f * thickness, colours.mid)
            .Circle(p.x - 1.2f, p.y - 1.2f, 0.2f * thickness, colours.lit);
      }
      break;
    case LinkShape::Double:
      Tube(art, oval, 0.55f * thickness, colours);
      // The inner line lies 5.5 pixels inside the outer one. Half of each tube's thickness, 3.025
      // + 2.475, adds up to the same 5.5, so the two tubes just meet.
      Tube(art, StadiumLine(c, breadth - thickness, length - thickness), 0.45f * thickness, colours);
      break;
  }
  return art.ToSprite("chain_skin_" + std::to_string(index) + "_" + d.name,
                      static_cast<float>(kLinkHeight) / kLinkWorldLength);
}

eng::SpriteRef DrawPivot() {
  VectorArt art(kPivotPixels, kPivotPixels);
  const float c = 0.5f * kPivotPixels;
  const float r = 0.46f * kPivotPixels;
  // The dark shade is laid over the plate and its glowing ring but before the gold hub, which
  // therefore keeps its full brightness.
  art.Circle(c, c, r, Rgb(0x3A3F47), Rgb(0x15171A), 3.0f)
      .Ring(c, c, 0.62f * r, 0.9f * r, kPlayerGlow)
      .RadialGradientCircle(c, c, r, WithAlpha(Color::Black(), 0.0f), WithAlpha(Color::Black(), 0.35f))
      .Circle(c, c, 0.45f * r, Rgb(0xF2C14E), Rgb(0x6B4A0C), 3.0f)
      .RadialGradientCircle(c - 0.12f * r, c - 0.12f * r, 0.3f * r, WithAlpha(Color::White(), 0.7f),
                            WithAlpha(Color::White(), 0.0f));
  return art.ToSprite("player_pivot", static_cast<float>(kPivotPixels) / kPivotWorldSize);
}

eng::SpriteRef DrawGlow() {
  constexpr int kGlowPixels = 96;
  VectorArt art(kGlowPixels, kGlowPixels);
  const float c = 0.5f * kGlowPixels;
  // The fade reaches zero exactly at the canvas edge, so no square border shows. At 96 pixels per
  // unit the sprite is 1 unit across.
  art.RadialGradientCircle(c, c, c, WithAlpha(kPlayerGlow, 0.75f), WithAlpha(kPlayerGlow, 0.0f));
  return art.ToSprite("player_glow", static_cast<float>(kGlowPixels));
}

}  // namespace

std::vector<eng::SpriteRef> PlayerArt::All() const {
  // The order is ball skins, chain skins, pivot, then glow.
  std::vector<eng::SpriteRef> all = ballSkins;
  all.insert(all.end(), chainSkins.begin(), chainSkins.end());
  all.push_back(pivot);
  all.push_back(glow);
  return all;
}

// Draws the whole set on each call; going through GetPlayerArt instead uses the cache.
PlayerArt BuildPlayerArt() {
  // Every skin is recorded on its own and kept in the order of its table.
  std::vector<std::function<eng::SpriteRef()>> jobs;
  for (std::size_t i = 0; i < kBalls.size(); ++i)
    jobs.push_back([i] { return DrawBall(kBalls[i], static_cast<int>(i)); });
  for (std::size_t i = 0; i < kChains.size(); ++i) {
    jobs.push_back([i] { return DrawLink(kChains[i], static_cast<int>(i)); });
  }
  jobs.push_back([] { return DrawPivot(); });
  const std::vector<eng::SpriteRef> done = RunInTurn(jobs);
  PlayerArt art;
  // Splits the results by position: 16 balls, then 8 links, then the pivot, 25 in all. A job added
  // after the pivot would end up in the chain skins' range or take the pivot's place, so these
  // slices must change along with the job list.
  art.ballSkins.assign(done.begin(), done.begin() + static_cast<std::ptrdiff_t>(kBalls.size()));
  art.chainSkins.assign(done.begin() + static_cast<std::ptrdiff_t>(kBalls.size()), done.end() - 1);
  art.pivot = done.back();
  art.glow = DrawGlow();
  return art;
}

namespace {

using PlayerArtCache = BuiltOncePerRun<&BuildPlayerArt>;

}  // namespace

const PlayerArt& GetPlayerArt() { return PlayerArtCache::Get(); }

bool IsPlayerArtReady() { return PlayerArtCache::IsReady(); }

}  // namespace game
