/*
 * Draws the particle and gem sprites for effects and keeps one set for the run. Small functions
 * each paint one canvas, and BuildEffectArt calls them with different names, sizes or outlines to
 * fill four groups. Sparks, shards and dust are white or grey, while the diamonds carry their own
 * blues. All flattens the groups into one list.
 */
#include "game/art/EffectArt.h"

#include <array>
#include <string>

#include "engine/render/VectorArt.h"
#include "game/art/ArtColors.h"
#include "game/art/ArtShapes.h"
#include "game/art/BuiltOncePerRun.h"

namespace game {
namespace {

using eng::Color;
using eng::VectorArt;

// Particles are drawn at the size a burst asks for; this only sets their natural size.
constexpr float kParticlePixelsPerUnit = 256.0f;

eng::SpriteRef Finish(const VectorArt& art, const std::string& name) {
  return art.ToSprite(name, kParticlePixelsPerUnit);
}

eng::SpriteRef GlowDot() {
  VectorArt art(64, 64);
  // The glow fades to zero alpha at radius 31, just inside the 32 px half canvas, so the square
  // edge never shows.
  art.RadialGradientCircle(32.0f, 32.0f, 31.0f, Rgb(0xFFFFFF, 0.9f), Rgb(0xFFFFFF, 0.0f))
      .Circle(32.0f, 32.0f, 9.0f, Color::White());
  return Finish(art, "spark_dot");
}

eng::SpriteRef Streak() {
  VectorArt art(96, 32);
  // Three nested capsules brighten towards the core. The core starts 16 px after the outer one but
  // ends only 4 px before it, so the bright head points right and the faint tail left.
  art.Capsule(14.0f, 16.0f, 82.0f, 16.0f, 12.0f, Rgb(0xFFFFFF, 0.25f))
      .Capsule(20.0f, 16.0f, 76.0f, 16.0f, 6.0f, Rgb(0xFFFFFF, 0.6f))
      .Capsule(30.0f, 16.0f, 78.0f, 16.0f, 3.0f, Color::White());
  return Finish(art, "spark_streak");
}

eng::SpriteRef Twinkle(const std::string& name, const Color& glow) {
  VectorArt art(64, 64);
  // Only the halo takes the glow colour; the stars stay white. The second star is turned 45
  // degrees, which puts short rays between the long ones.
  art.RadialGradientCircle(32.0f, 32.0f, 22.0f, WithAlpha(glow, 0.6f), WithAlpha(glow, 0.0f))
      .Star(32.0f, 32.0f, 5.0f, 31.0f, 4, -90.0f, Color::White())
      .Star(32.0f, 32.0f, 3.0f, 16.0f, 4, -45.0f, Rgb(0xFFFFFF, 0.8f));
  return Finish(art, name);
}

// A splinter lit on one facet and shaded on the other.
eng::SpriteRef Shard(const std::string& name, const std::vector<glm::vec2>& outline, glm::vec2 ridgeFrom,
                     glm::vec2 ridgeTo) {
  VectorArt art(48, 48);
  art.Polygon(outline, Rgb(0xBBBBBB), Rgb(0x5A5A5A), 2.0f);
  std::vector<glm::vec2> lit{ridgeFrom, ridgeTo};
  for (const glm::vec2& p : outline) {
    // The corners left of the ridge take the light.
    const glm::vec2 ridge = ridgeTo - ridgeFrom;
    const glm::vec2 rel = p - ridgeFrom;
    // The sign of the cross product tells the side. For the sliver, ridge (10, 36) and corner (42,
    // 14) give 10 * 8 - 36 * 22 = -712, so it is lit; (6, 40) gives 844 and stays dark. Corners on
    // the ridge's ends give 0 and are not added twice.
    if (ridge.x * rel.y - ridge.y * rel.x < 0.0f) lit.push_back(p);
  }
  // With no lit corner, only the two ridge ends remain, and they enclose no area.
  if (lit.size() >= 3) art.Polygon(lit, Rgb(0xF4F4F4));
  art.Line(ridgeFrom.x, ridgeFrom.y, ridgeTo.x, ridgeTo.y, Rgb(0xFFFFFF), 1.5f);
  return Finish(art, name);
}

eng::SpriteRef Puff(const std::string& name, int lobes) {
  VectorArt art(96, 96);
  const glm::vec2 c{48.0f, 48.0f};
  art.RadialGradientCircle(c.x, c.y, 44.0f, Rgb(0xFFFFFF, 0.55f), Rgb(0xFFFFFF, 0.0f));
  for (int i = 0; i < lobes; ++i) {
    // Lobes are spread evenly from 20 degrees: three give 20, 140 and 260. They reach 16 + 26 = 42
    // px, within the 44 px base glow. Zero lobes skips the loop, and so the division.
    const glm::vec2 p = OnCircle(c, 16.0f, 360.0f * static_cast<float>(i) / static_cast<float>(lobes) + 20.0f);
    art.RadialGradientCircle(p.x, p.y, 26.0f, Rgb(0xF2F2F2, 0.5f), Rgb(0xF2F2F2, 0.0f));
  }
  return Finish(art, name);
}

// A cut gem seen from above: a table, a crown of facets and a pointed pavilion.
eng::SpriteRef Diamond(const std::string& name, int size) {
  VectorArt art(size, size);
  const float s = static_cast<float>(size);
  const glm::vec2 tl{0.28f * s, 0.16f * s}, tr{0.72f * s, 0.16f * s};
  const glm::vec2 l{0.06f * s, 0.38f * s}, r{0.94f * s, 0.38f * s};
  const glm::vec2 tip{0.5f * s, 0.94f * s};
  const glm::vec2 ml{0.36f * s, 0.38f * s}, mr{0.64f * s, 0.38f * s}, top{0.5f * s, 0.16f * s};
  const float stroke = 0.035f * s;
  // Facets share corner points, so they meet without gaps. They also paint over the inner half of
  // the outline, which is why it is stroked again, with a clear fill, after them.
  art.Polygon(Offset({tl, tr, r, tip, l}, {0.0f, 0.04f * s}), Rgb(0x000000, 0.25f))
      .Polygon({tl, tr, r, tip, l}, Rgb(0x29C5F6), Rgb(0x0B4F8A), stroke)
      .Polygon({tl, top, ml, l}, Rgb(0x9BE7FF))
      .Polygon({top, tr, r, mr}, Rgb(0x4FC3F7))
      .Polygon({top, mr, ml}, Rgb(0xE1F8FF))
      .Polygon({l, ml, tip}, Rgb(0x4DD0F7))
      .Polygon({ml, mr, tip}, Rgb(0x81E1FF))
      .Polygon({mr, r, tip}, Rgb(0x0E8FD0))
      .Polygon({tl, tr, r, tip, l}, Color::Clear(), Rgb(0x0B4F8A), stroke)
      .Star(0.34f * s, 0.28f * s, 0.02f * s, 0.12f * s, 4, -90.0f, Color::White());
  return Finish(art, name);
}

}  // namespace

std::vector<eng::SpriteRef> EffectArt::All() const {
  std::vector<eng::SpriteRef> all = sparks;
  // Sparks are already copied, so the result runs sparks, shards, dust, diamonds. A new group must
  // be added here to appear in it.
  for (const auto* group : {&shards, &dust, &diamonds}) all.insert(all.end(), group->begin(), group->end());
  return all;
}

EffectArt BuildEffectArt() {
  EffectArt fx;
  fx.sparks = {GlowDot(), Streak(), Twinkle("spark_twinkle", Color::White())};
  fx.shards = {Shard("shard_sliver", {{6, 40}, {20, 6}, {42, 14}, {30, 42}}, {20, 6}, {30, 42}),
               Shard("shard_wedge", {{4, 24}, {44, 6}, {36, 44}}, {4, 24}, {40, 25}),
               Shard("shard_chip", {{10, 10}, {38, 8}, {44, 30}, {24, 42}, {6, 32}}, {10, 10}, {44, 30})};
  fx.dust = {Puff("dust_puff", 3), Puff("dust_cloud", 5)};
  // Proportions follow the canvas, so the same gem comes out at 128 / 256 = 0.5 and 48 / 256 =
  // 0.1875 units.
  fx.diamonds = {Diamond("diamond", 128), Diamond("diamond_small", 48), Twinkle("diamond_glint", Rgb(0x80E8FF))};
  return fx;
}

namespace {

using EffectArtCache = BuiltOncePerRun<&BuildEffectArt>;

}  // namespace

const EffectArt& GetEffectArt() { return EffectArtCache::Get(); }

// Turns true only once the whole set is built, so it stays false while the first GetEffectArt call
// is still drawing.
bool IsEffectArtReady() { return EffectArtCache::IsReady(); }

}  // namespace game
