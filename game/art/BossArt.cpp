/*
 * Draws the boss sprites in code and keeps one finished set for the run. Each drawing function
 * paints its own canvas from back to front, so later shapes cover earlier ones, and turns it into
 * a named sprite. MakeBossArt runs them all and fills a BossArt; GetBossArt goes through a cache,
 * so its drawing happens on the first request only. Bodies, arms and orbs share one pixel scale,
 * while the health bar parts and the skull use one pixel per unit.
 */
#include "game/art/BossArt.h"

#include <cmath>
#include <string>

#include "engine/render/VectorArt.h"
#include "game/art/ArtColors.h"
#include "game/art/BuiltOncePerRun.h"

namespace game {
namespace {

using eng::Color;
using eng::VectorArt;

// Finish divides by this to get world size: a 288 px body becomes 288 / 128 = 2.25 units.
// Enlarging a canvas therefore enlarges the sprite too.
constexpr float kPixelsPerUnit = 128.0f;
constexpr float kOutlineWidth = 4.0f;
const Color kOutline = Rgb(0x140E18);

eng::SpriteRef Finish(const VectorArt& art, const std::string& name) { return art.ToSprite(name, kPixelsPerUnit); }

// A soft highlight up and to the left of the centre, fading to zero alpha at its rim so no edge
// shows. Callers draw it last, over the finished shape.
void Glint(VectorArt& art, float cx, float cy, float radius) {
  art.RadialGradientCircle(cx - radius * 0.35f, cy - radius * 0.4f, radius * 0.7f, WithAlpha(Color::White(), 0.45f),
                           WithAlpha(Color::White(), 0.0f));
}

// Two angry eyes and a jaw, so a boss reads as a creature at a glance.
void Face(VectorArt& art, float cx, float cy, float scale, const Color& eye) {
  for (float side : {-1.0f, 1.0f}) {
    const float ex = cx + side * 34.0f * scale;
    const float ey = cy - 12.0f * scale;
    art.Circle(ex, ey, 17.0f * scale, Rgb(0xFFF4D6), kOutline, 3.0f);
    // Negating side moves both pupils towards the middle of the face, by 3 px at scale 1.
    art.Circle(ex + side * -3.0f * scale, ey + 3.0f * scale, 8.0f * scale, eye);
    art.Line(ex - 20.0f * scale, ey - 26.0f * scale + side * -6.0f * scale, ex + 20.0f * scale,
             ey - 26.0f * scale + side * 6.0f * scale, kOutline, 7.0f * scale);
  }
  art.RoundedRect(cx - 38.0f * scale, cy + 28.0f * scale, 76.0f * scale, 24.0f * scale, 8.0f * scale, Rgb(0x2A0A10),
                  kOutline, 3.0f);
  for (int i = 0; i < 5; ++i) {
    const float tx = cx - 30.0f * scale + static_cast<float>(i) * 15.0f * scale;
    // Each tooth hangs point down from the jaw's top edge and covers 12 of the jaw's 24 px height
    // at scale 1.
    art.Polygon(
        {{tx, cy + 28.0f * scale}, {tx + 7.0f * scale, cy + 40.0f * scale}, {tx + 14.0f * scale, cy + 28.0f * scale}},
        Rgb(0xF4F1E8));
  }
}

eng::SpriteRef GolemBody() {
  constexpr int kSize = 288;
  constexpr float c = kSize * 0.5f;
  VectorArt art(kSize, kSize);
  // Dark spikes reach 142 px and light ones 138, which leaves a dark rim. Both come before the 110
  // px disc, which hides their roots at 104; the half canvas of 144 px limits their reach.
  art.Spikes(c, c, 104.0f, 142.0f, 12, -90.0f, kOutline, 0.62f)
      .Spikes(c, c, 104.0f, 138.0f, 12, -90.0f, Rgb(0x9AA3B2), 0.5f)
      .Circle(c, c, 110.0f, Rgb(0x5A606C), kOutline, kOutlineWidth)
      .Ring(c, c, 86.0f, 104.0f, Rgb(0x7A828F), kOutline, 2.5f)
      .Circle(c, c, 86.0f, Rgb(0xB8322E), kOutline, 3.0f);
  for (int i = 0; i < 8; ++i) {
    // 0.785398 is 45 degrees in radians, so eight rivets close the circle. Radius 95 is midway
    // between the ring's 86 and 104.
    const float a = static_cast<float>(i) * 0.785398f;
    art.Circle(c + 95.0f * std::cos(a), c + 95.0f * std::sin(a), 6.0f, Rgb(0xD9DEE6), kOutline, 2.0f);
  }
  Face(art, c, c, 1.0f, Rgb(0xFFB000));
  Glint(art, c, c, 100.0f);
  return Finish(art, "boss_golem");
}

eng::SpriteRef HornetBody() {
  constexpr int kSize = 288;
  constexpr float c = kSize * 0.5f;
  VectorArt art(kSize, kSize);
  std::vector<glm::vec2> hexagon;
  for (int i = 0; i < 6; ++i) {
    // Corners come every 60 degrees from -90. As y grows downwards, the first one is the top
    // corner at (144, 16).
    const float a = static_cast<float>(i) * 1.0471976f - 1.5707963f;
    hexagon.push_back({c + 128.0f * std::cos(a), c + 128.0f * std::sin(a)});
  }
  art.Polygon(hexagon, Rgb(0xE0A526), kOutline, kOutlineWidth);
  for (int stripe = -1; stripe <= 1; ++stripe) {
    // The stripes lie at y 126, 184 and 242. The outer two lose 20 px at each end: x runs from 94
    // to 194 instead of 74 to 214.
    const float y = c + static_cast<float>(stripe) * 58.0f + 40.0f;
    art.Capsule(c - 70.0f + std::abs(static_cast<float>(stripe)) * 20.0f, y,
                c + 70.0f - std::abs(static_cast<float>(stripe)) * 20.0f, y, 11.0f, Rgb(0x2B2012));
  }
  art.Star(c, c, 52.0f, 84.0f, 6, -90.0f, Rgb(0xF7D774), kOutline, 3.0f);
  Face(art, c, c - 6.0f, 0.85f, Rgb(0xD7263D));
  Glint(art, c, c, 110.0f);
  return Finish(art, "boss_hornet");
}

eng::SpriteRef KrakenBody() {
  constexpr int kSize = 288;
  constexpr float c = kSize * 0.5f;
  VectorArt art(kSize, kSize);
  art.Circle(c, c, 124.0f, Rgb(0x6A2C91), kOutline, kOutlineWidth)
      .RadialGradientCircle(c, c + 20.0f, 120.0f, WithAlpha(Rgb(0x9B59B6), 0.0f), WithAlpha(Color::Black(), 0.35f));
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 0.6283185f;
    art.Circle(c + 96.0f * std::cos(a), c + 96.0f * std::sin(a), 12.0f, Rgb(0xC39BD3), kOutline, 2.0f);
  }
  // A single eye takes the place of Face. The pupil runs from c - 30 to c + 18, so its middle is c
  // - 6, the same centre as the two circles; move all three together.
  art.Circle(c, c - 6.0f, 58.0f, Rgb(0xFFF4D6), kOutline, 3.5f)
      .Circle(c, c - 6.0f, 36.0f, Rgb(0x27AE60), kOutline, 2.5f)
      .Capsule(c, c - 30.0f, c, c + 18.0f, 9.0f, Rgb(0x0B0B0B));
  art.Line(c - 60.0f, c - 78.0f, c + 60.0f, c - 66.0f, kOutline, 9.0f);
  Glint(art, c, c, 118.0f);
  return Finish(art, "boss_kraken");
}

eng::SpriteRef ArmRod() {
  VectorArt art(36, 256);
  art.RoundedRect(6.0f, 4.0f, 24.0f, 248.0f, 10.0f, Rgb(0x3D4350), kOutline, 3.0f)
      .Line(14.0f, 14.0f, 14.0f, 240.0f, Rgb(0x8F96A3), 4.0f);
  return Finish(art, "boss_arm_rod");
}

// A spiked orb: the mace at a harmful arm's end and the flail the hornet throws.
eng::SpriteRef SpikedOrb(int size, int spikes, const Color& spikeColor, const Color& core, const std::string& name) {
  const float c = static_cast<float>(size) * 0.5f;
  // Sizes follow half the canvas: at size 112, c is 56, the core radius 30.24 and the spikes start
  // at 28, so the core covers their roots. The 3 px outline does not scale.
  const float coreRadius = c * 0.54f;
  VectorArt art(size, size);
  art.Spikes(c, c, c * 0.5f, c * 0.98f, spikes, -90.0f, kOutline, 0.72f)
      .Spikes(c, c, c * 0.5f, c * 0.92f, spikes, -90.0f, spikeColor, 0.6f)
      .Circle(c, c, coreRadius, core, kOutline, 3.0f);
  Glint(art, c, c, coreRadius);
  return Finish(art, name);
}

eng::SpriteRef Tentacle() {
  VectorArt art(72, 160);
  art.Capsule(36.0f, 20.0f, 36.0f, 140.0f, 26.0f, Rgb(0x7D3C98), kOutline, 3.0f);
  for (int i = 0; i < 4; ++i)
    art.Circle(36.0f, 34.0f + static_cast<float>(i) * 30.0f, 8.0f, Rgb(0xD2B4DE), kOutline, 2.0f);
  return Finish(art, "boss_tentacle");
}

eng::SpriteRef WeakSpot() {
  constexpr int kSize = 104;
  constexpr float c = kSize * 0.5f;
  VectorArt art(kSize, kSize);
  art.RadialGradientCircle(c, c, 50.0f, Rgb(0xB6FF6A, 0.9f), Rgb(0x2ECC71, 0.0f))
      .Circle(c, c, 28.0f, Rgb(0x7CFC00), kOutline, 3.0f)
      .Circle(c, c, 12.0f, Rgb(0xF7FFE0));
  return Finish(art, "boss_weak_spot");
}

eng::SpriteRef HealthFrame() {
  VectorArt art(640, 72);
  art.RoundedRect(2.0f, 2.0f, 636.0f, 68.0f, 30.0f, Rgb(0x1A1020, 0.9f), Rgb(0xF4D03F), 4.0f);
  // One pixel per unit gives a natural size of 640 by 72, ten times as wide as the 64 px fill.
  return art.ToSprite("boss_health_frame", 1.0f);
}

eng::SpriteRef HealthFill() {
  VectorArt art(64, 48);
  art.LinearGradientRect(0.0f, 0.0f, 64.0f, 48.0f, Rgb(0xFF5E57), Rgb(0xA4161A));
  return art.ToSprite("boss_health_fill", 1.0f);
}

eng::SpriteRef Skull() {
  VectorArt art(96, 96);
  art.Circle(48.0f, 42.0f, 34.0f, Rgb(0xF4F1E8), kOutline, 3.0f)
      .RoundedRect(30.0f, 60.0f, 36.0f, 24.0f, 6.0f, Rgb(0xF4F1E8), kOutline, 3.0f)
      .Circle(35.0f, 42.0f, 10.0f, kOutline)
      .Circle(61.0f, 42.0f, 10.0f, kOutline);
  return art.ToSprite("boss_skull", 1.0f);
}

}  // namespace

BossArt MakeBossArt() {
  BossArt art;
  // The order here is the boss kind order, so moving an entry gives a boss another one's body.
  art.bodies = {GolemBody(), HornetBody(), KrakenBody()};
  art.armRod = ArmRod();
  art.mace = SpikedOrb(112, 10, Rgb(0xE74C3C), Rgb(0x7B1E1E), "boss_mace");
  art.tentacle = Tentacle();
  art.weakSpot = WeakSpot();
  art.thrownFlail = SpikedOrb(96, 8, Rgb(0xF39C12), Rgb(0x8E3B0B), "boss_thrown_flail");
  art.healthFrame = HealthFrame();
  art.healthFill = HealthFill();
  art.skull = Skull();
  return art;
}

namespace {
using BossArtCache = BuiltOncePerRun<&MakeBossArt>;
}  // namespace

// The first call draws the whole set before it returns; later calls hand back the same object.
// Calling MakeBossArt directly bypasses the cache and draws again.
const BossArt& GetBossArt() { return BossArtCache::Get(); }

bool IsBossArtReady() { return BossArtCache::IsReady(); }

}  // namespace game
