/*
 * Paints shapes on small VectorArt canvases, turns them into textures and compares chosen pixels
 * with the expected colours. Helpers split a packed pixel into channels and judge it with a
 * tolerance, since blending and smoothed edges round the values. Sample points are judged by pixel
 * centres, which lie half a pixel beyond the integer coordinates. The last tests cover sprite
 * sizes, the delayed painting of textures and the replacement of unusable sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/VectorArt.h"

namespace {

using eng::Color;
using eng::VectorArt;

// Channels run from 0 to 255 but are held as int, so that Near can subtract them without wrapping
// below zero.
struct Rgba {
  int r, g, b, a;
};

// Alpha sits in the top byte, then red, green and blue: 0x80FF8040 gives r 255, g 128, b 64, a
// 128.
Rgba At(const eng::Texture& texture, int x, int y) {
  const std::uint32_t p = texture.PixelAt(x, y);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
          static_cast<int>(p >> 24)};
}

::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance) {
  // The tolerance applies to each channel on its own and is inclusive, so a tolerance of 0 demands
  // an exact match.
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                       << ") is not within " << tolerance << " of (" << expected.r << ", " << expected.g
                                       << ", " << expected.b << ", " << expected.a << ")";
}

// Together with Clear this leaves a gap from 6 to 249: a half-covered edge pixel passes neither,
// so sample points must stay off the outlines.
bool Opaque(const eng::Texture& t, int x, int y) { return At(t, x, y).a >= 250; }
bool Clear(const eng::Texture& t, int x, int y) { return At(t, x, y).a <= 5; }

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST(VectorArtTest, AFilledCircleIsSolidInsideClearOutsideAndSmoothOnItsEdge) {
  VectorArt canvas(64, 64);
  canvas.Circle(32, 32, 20, kRed);
  eng::TextureRef texture = canvas.ToTexture("disc");
  EXPECT_TRUE(Near(At(*texture, 32, 32), {255, 0, 0, 255}, 0));
  // Pixel (32, 8) has its centre 23.5 above the circle's centre, beyond the radius of 20, so it
  // must be as empty as the corners.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {63, 0}, {0, 63}, {63, 63}, {32, 8}}) {
    EXPECT_EQ(At(*texture, x, y).a, 0) << x << "," << y;
  }
  int partial = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const Rgba p = At(*texture, x, y);
      if (p.a == 0 || p.a == 255) continue;
      ++partial;
      // Adding 0.5 measures from the pixel's centre. Pixel (51, 32), for example, is about 19.5
      // away, within the one pixel allowed around the radius.
      const double distance = std::hypot(x + 0.5 - 32.0, y + 0.5 - 32.0);
      EXPECT_NEAR(distance, 20.0, 1.0) << "a soft pixel away from the outline at " << x << "," << y;
      // Only alpha may fall along the edge. If red fell with it, the edge would show as a dark rim
      // when drawn.
      EXPECT_TRUE(Near(p, {255, 0, 0, p.a}, 1)) << "the edge keeps the fill colour at " << x << "," << y;
    }
  }
  EXPECT_GT(partial, 60);  // anti-aliased all round, not just in a few places
}

TEST(VectorArtTest, HalfTransparentFillKeepsItsColourOnceUnpremultiplied) {
  VectorArt canvas(16, 16);
  canvas.RoundedRect(0, 0, 16, 16, 0, {1.0f, 0.5f, 0.25f, 0.5f});
  eng::TextureRef texture = canvas.ToTexture("glass");
  // Expected channels are the colour times 255: 0.5 gives 128 and 0.25 gives 64. Values still
  // multiplied by alpha would be about half of that, far outside the tolerance of 2.
  EXPECT_TRUE(Near(At(*texture, 8, 8), {255, 128, 64, 128}, 2));
}

TEST(VectorArtTest, LaterShapesCoverEarlierOnesAndStrokesGoOverTheirFill) {
  VectorArt canvas(64, 64);
  canvas.Fill(kBlue).Circle(32, 32, 20, kRed, Color::Black(), 4);
  eng::TextureRef texture = canvas.ToTexture("badge");
  EXPECT_TRUE(Near(At(*texture, 32, 32), {255, 0, 0, 255}, 0));
  // This pixel's centre is 19.5 from the circle's, still inside the radius of 20, so black here
  // shows that the stroke is painted after the red fill.
  EXPECT_TRUE(Near(At(*texture, 51, 32), {0, 0, 0, 255}, 0));    // on the outline
  EXPECT_TRUE(Near(At(*texture, 60, 32), {0, 0, 255, 255}, 0));  // the background
}

TEST(VectorArtTest, SpikesMakeOneTipPerCountAtTheirAngles) {
  struct Case {
    int count;
    float rotation;
  };
  for (const Case& c : std::vector<Case>{{3, 0.0f}, {6, 0.0f}, {10, 15.0f}, {7, 90.0f}}) {
    VectorArt canvas(128, 128);
    canvas.Spikes(64, 64, 30, 60, c.count, c.rotation, Color::White());
    eng::TextureRef texture = canvas.ToTexture("spikes");
    // Turns an angle and a distance from the centre into the pixel that contains that point. Y
    // grows downwards, so positive angles turn clockwise on screen.
    auto sample = [&](float degrees, float radius) {
      const float a = degrees * 3.14159265f / 180.0f;
      return At(*texture, static_cast<int>(64 + radius * std::cos(a)), static_cast<int>(64 + radius * std::sin(a)));
    };
    const float share = 360.0f / static_cast<float>(c.count);
    for (int i = 0; i < c.count; ++i) {
      // Tips are spread evenly from the rotation onwards: 10 spikes at 15 degrees have tips at 15,
      // 51, 87 and so on, with the gaps half a share later.
      const float tip = c.rotation + share * static_cast<float>(i);
      // Radius 45 lies midway between the inner radius 30 and the outer radius 60, where a spike
      // is still wide enough to hit and the gap is already open.
      EXPECT_GE(sample(tip, 45).a, 250) << c.count << " spikes: tip " << i;
      EXPECT_LE(sample(tip + share / 2, 45).a, 5) << c.count << " spikes: gap after tip " << i;
    }
    int tips = 0;
    // Starts just before 0 degrees, the same direction as the last step at 359.5. A tip lying
    // across 0 degrees is then counted once, when the sweep enters it near the end, and not a
    // second time at the start.
    bool inside = sample(-0.5f, 50).a > 128;
    // 720 steps of half a degree make one full turn, and only changes from outside to inside count
    // as a tip.
    for (int step = 0; step < 720; ++step) {
      const bool now = sample(static_cast<float>(step) * 0.5f, 50).a > 128;
      if (now && !inside) ++tips;
      inside = now;
    }
    EXPECT_EQ(tips, c.count);
    EXPECT_TRUE(Clear(*texture, 64, 64));  // spikes only: the body is drawn separately
  }
}

TEST(VectorArtTest, ShapesCoverWhereTheyShouldAndNothingElse) {
  using Paint = std::function<void(VectorArt&)>;
  using Points = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    Paint paint;
    Points solid;
    Points empty;
  };
  // The points are chosen to tell a shape from a simpler one. For the ring, (47, 32) is 15.5 from
  // the centre, between the radii 10 and 20, while (32, 32) lies in the hole. For the rounded
  // rectangle, (9, 9) is inside the box but cut off by the corner of radius 16. For the line, (7,
  // 32) is filled only by the round cap before its start at 8.
  const std::vector<Case> cases{
      {"ring", [](VectorArt& c) { c.Ring(32, 32, 10, 20, kRed); }, {{47, 32}, {32, 17}}, {{32, 32}, {57, 32}}},
      {"rounded rect",
       [](VectorArt& c) { c.RoundedRect(8, 8, 48, 48, 16, kRed); },
       {{32, 32}, {32, 9}, {9, 32}},
       {{9, 9}, {54, 54}, {4, 32}}},
      {"capsule",
       [](VectorArt& c) { c.Capsule(16, 32, 48, 32, 8, kRed); },
       {{10, 32}, {53, 32}, {32, 38}},
       {{5, 32}, {32, 45}, {9, 25}}},
      {"chain link along x",
       [](VectorArt& c) { c.ChainLink(32, 32, 40, 6, 0, kRed); },
       {{14, 32}, {49, 32}, {32, 24}, {32, 39}},
       {{32, 32}, {32, 16}, {8, 32}}},
      {"chain link turned a quarter",
       [](VectorArt& c) { c.ChainLink(32, 32, 40, 6, 90, kRed); },
       {{32, 14}, {32, 49}, {24, 32}},
       {{32, 32}, {14, 32}}},
      {"polygon",
       [](VectorArt& c) {
         // The last point joins back to the first. Inside the triangle x + y stays below 64, so
         // (50, 5) is filled and (40, 40) is empty.
         c.Polygon({{0, 0}, {64, 0}, {0, 64}}, kRed);
       },
       {{5, 5}, {50, 5}},
       {{60, 60}, {40, 40}}},
      {"line with round caps",
       [](VectorArt& c) { c.Line(8, 32, 56, 32, kRed, 4); },
       {{32, 32}, {32, 33}, {7, 32}},
       {{32, 36}, {5, 32}}},
      {"star pointing up",
       [](VectorArt& c) { c.Star(32, 32, 10, 28, 5, -90, kRed); },
       {{32, 32}, {32, 8}},
       {{32, 58}, {44, 16}}},
      {"stroke only",
       [](VectorArt& c) { c.Circle(32, 32, 20, Color::Clear(), kRed, 4); },
       {{51, 32}, {32, 12}},
       {{32, 32}, {40, 32}}},
  };
  for (const Case& c : cases) {
    // Each shape gets its own canvas, which starts fully transparent; the empty points rely on
    // that.
    VectorArt canvas(64, 64);
    c.paint(canvas);
    eng::TextureRef texture = canvas.ToTexture(c.name);
    for (auto [x, y] : c.solid) EXPECT_TRUE(Opaque(*texture, x, y)) << c.name << ": " << x << "," << y;
    for (auto [x, y] : c.empty) EXPECT_TRUE(Clear(*texture, x, y)) << c.name << ": " << x << "," << y;
  }
}

TEST(VectorArtTest, GradientsReachTheirStopColoursAtTheEnds) {
  VectorArt vertical(8, 100);
  vertical.LinearGradientRect(0, 0, 8, 100, kRed, kBlue);
  eng::TextureRef v = vertical.ToTexture("sky");
  EXPECT_TRUE(Near(At(*v, 4, 0), {255, 0, 0, 255}, 3));
  EXPECT_TRUE(Near(At(*v, 4, 99), {0, 0, 255, 255}, 3));
  // Row 50 has its centre at 50.5 of 100, so a little over half of the way to blue; the tolerance
  // of 4 absorbs this.
  EXPECT_TRUE(Near(At(*v, 4, 50), {127, 0, 127, 255}, 4));

  VectorArt horizontal(100, 8);
  // The last argument turns the gradient from top-to-bottom to left-to-right. Both stops are
  // white, so only alpha changes, from 255 to 0.
  horizontal.LinearGradientRect(0, 0, 100, 8, Color::White(), {1, 1, 1, 0}, true);
  eng::TextureRef h = horizontal.ToTexture("fade");
  EXPECT_TRUE(Near(At(*h, 0, 4), {255, 255, 255, 255}, 3));
  EXPECT_LE(At(*h, 99, 4).a, 3);
  EXPECT_NEAR(At(*h, 50, 4).a, 127, 4);

  VectorArt glow(101, 101);
  // On a canvas of 101 pixels, 50.5 is the exact centre of pixel 50, which therefore shows the
  // inner colour.
  glow.RadialGradientCircle(50.5f, 50.5f, 50, Color::White(), kBlue);
  eng::TextureRef g = glow.ToTexture("glow");
  EXPECT_TRUE(Near(At(*g, 50, 50), {255, 255, 255, 255}, 3));
  // This pixel's centre is 49 from the middle of a radius of 50, so about 2 percent of white, some
  // 5 levels, remains. That is why the tolerance is wider here.
  EXPECT_TRUE(Near(At(*g, 99, 50), {0, 0, 255, 255}, 8));
  EXPECT_EQ(At(*g, 2, 2).a, 0);
}

TEST(VectorArtTest, TextureAndSpriteTakeTheCanvasSize) {
  VectorArt canvas(200, 100);
  canvas.Fill(kRed);
  eng::SpriteRef sprite = canvas.ToSprite("banner", 50.0f);
  ASSERT_TRUE(sprite && sprite->texture);
  EXPECT_EQ(sprite->name, "banner");
  EXPECT_EQ(sprite->texture->name(), "banner");
  EXPECT_EQ(sprite->texture->width(), 200);
  EXPECT_EQ(sprite->texture->height(), 100);
  EXPECT_EQ(sprite->rect, glm::ivec4(0, 0, 200, 100));
  // At 50 pixels per unit, 200 by 100 pixels become 4 by 2 world units.
  EXPECT_EQ(sprite->WorldSize(), glm::vec2(4.0f, 2.0f));
  EXPECT_TRUE(Near(At(*sprite->texture, 199, 99), {255, 0, 0, 255}, 0));
}

// The canvas only records its calls; the texture paints them when its pixels are first read, whichever thread
// reads first, and gives the pixels an immediate painting gives.
TEST(VectorArtTest, ATextureIsPaintedWhenFirstReadWithThePixelsOfAPaintingAtOnce) {
  VectorArt canvas(96, 64);
  canvas.Fill(Color{0.2f, 0.3f, 0.4f, 0.5f})
      .RoundedRect(8, 8, 80, 48, 12, kRed, kBlue, 3)
      .Ring(48, 32, 10, 20, kBlue)
      .Capsule(10, 50, 80, 12, 5, Color{0, 1, 0, 0.6f})
      .RadialGradientCircle(30, 30, 25, Color{1, 1, 1, 0.9f}, Color{1, 1, 1, 0});
  std::vector<std::uint32_t> atOnce;
  // This copy is taken before the textures are made and serves as the reference for both of them.
  canvas.CopyPixelsTo(atOnce);
  ASSERT_EQ(atOnce.size(), 96u * 64u);

  eng::TextureRef first = canvas.ToTexture("first");
  eng::TextureRef second = canvas.ToTexture("second");
  canvas.Circle(48, 32, 30, kRed);  // drawn after the textures were made: neither shows it
  // Has to come before any call of pixels(), which paints the texture.
  EXPECT_FALSE(first->IsPainted());
  EXPECT_EQ(first->width(), 96);
  EXPECT_EQ(first->height(), 64);

  std::vector<std::uint32_t> readOnAnotherThread;
  // The second texture is read here while this thread reads the first, so two paintings recorded
  // by one canvas may run at the same time.
  std::thread reader([&] { readOnAnotherThread = second->pixels(); });
  EXPECT_EQ(first->pixels(), atOnce);
  // The join must come before readOnAnotherThread is compared, since the other thread writes that
  // vector.
  reader.join();
  EXPECT_TRUE(first->IsPainted());
  EXPECT_EQ(readOnAnotherThread, atOnce);
}

TEST(VectorArtTest, UnusableSizesAreRaisedWithADiagnostic) {
  eng::Log::StartCapture();
  VectorArt canvas(0, 12);
  EXPECT_EQ(canvas.width(), 1);
  EXPECT_EQ(canvas.height(), 12);
  EXPECT_EQ(canvas.ToTexture("sliver")->width(), 1);
  EXPECT_FLOAT_EQ(canvas.ToSprite("sliver", 0.0f)->pixelsPerUnit, 100.0f);
  // Two values were replaced, the width of 0 by 1 and the pixels per unit of 0 by 100, and two
  // lines are expected in all.
  EXPECT_EQ(eng::Log::Captured().size(), 2u);
  eng::Log::StopCapture();
}

}  // namespace
