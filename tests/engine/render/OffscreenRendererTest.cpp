/*
 * Draws small scenes and single text items offscreen, then checks the results pixel by pixel.
 * Scene tests put sprites or overlay items into the fixture's engine, call Render, and read pixels
 * back from the renderer, which keeps the last frame until the next Render. World positions are
 * turned into pixels by the fixture, so a camera or screen change in the base fixture shifts the
 * probes too. The text tests work apart from the engine, on an SDL software renderer over a plain
 * surface, and look at how many lines stay cached.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace {

using render_test::kOpaqueBlue;
using render_test::kOpaqueRed;
using render_test::RenderTest;
using render_test::Rgba;
using render_test::SolidTexture;
using render_test::Unpack;

constexpr std::uint32_t kBackground = 0xFF102030u;
// About 68.57 px per world unit. The probe offsets in the tests below rest on this value, as does
// the half width of the atlas sprite.
constexpr float kPixelsPerUnit = 960.0f / 14.0f;

// Overlay text or a mesh, made up by each test.
class OverlayItems : public eng::Component, public eng::OverlayDrawable {
 public:
  // Added to the draw list in this order at every Render, so a test can fill it after the
  // component has joined the scene.
  std::vector<eng::DrawItem> items;
  void DrawOverlay(eng::DrawList& list, const eng::Screen&) const override {
    for (const eng::DrawItem& item : items) list.Add(item);
  }
};

class OffscreenRendererTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The channels of kBackground divided by 255, so that the cleared frame comes back as exactly
    // 0xFF102030 and can be compared without a tolerance.
    camera->backgroundColor = {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f};
  }
  // Makes a new entity at each call. A test that adds several items to one overlay must keep the
  // returned reference.
  OverlayItems& Overlay() { return scene().CreateEntity("overlay").AddComponent<OverlayItems>(); }
  std::uint32_t Pixel(int x, int y) const { return renderer.ReadPixel(x, y); }
  // Screen pixel of a world point on the x–z plane, origin top left.
  static glm::ivec2 PixelOf(float worldX, float worldZ) {
    // Holds for the 540 × 960 frame alone, whose centre (270, 480) is the world origin. Screen y
    // grows downwards, hence the minus: world (2, 3) gives 407.1 and 274.3, cut to pixel (407,
    // 274).
    return {static_cast<int>(270.0f + worldX * kPixelsPerUnit), static_cast<int>(480.0f - worldZ * kPixelsPerUnit)};
  }
  // The right and bottom edges are exclusive. Keep the box inside the frame: a pixel outside reads
  // as 0, which differs from the background and would be counted.
  int CountDifferentFromBackground(int left, int top, int right, int bottom) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += Pixel(x, y) != kBackground ? 1 : 0;
    }
    return count;
  }

  // A new one for each test, since gtest builds the fixture anew. The screenshot test needs this
  // to see the state before a first frame.
  eng::OffscreenRenderer renderer;
};

TEST_F(OffscreenRendererTest, RendersWithoutAnyDisplayAtTheScreenSize) {
  // Unset before the first Render, so that no display setting is there to be picked up. The change
  // lasts for the rest of the process, later tests included.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  renderer.Render(*engine);
  EXPECT_EQ(renderer.width(), 540);
  EXPECT_EQ(renderer.height(), 960);
  EXPECT_EQ(Pixel(0, 0), kBackground);
  // SDL's video state belongs to the whole process, so this also fails if an earlier test in the
  // same run left video started.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

  *screen = eng::Screen{270, 480};
  renderer.Render(*engine);
  EXPECT_EQ(renderer.width(), 270);
  EXPECT_EQ(renderer.height(), 480);
  EXPECT_EQ(Pixel(269, 479), kBackground);
  // One column past the new width but well inside the old 540, so a frame still held at its former
  // size would give the background here.
  EXPECT_EQ(Pixel(270, 0), 0u) << "outside the frame";
}

TEST_F(OffscreenRendererTest, RedSpriteAppearsAtItsWorldPositionOverTheBackground) {
  AddSprite("red", SolidTexture("red", 100, 100, kOpaqueRed), {2.0f, 0.0f, 3.0f});
  renderer.Render(*engine);

  const glm::ivec2 center = PixelOf(2.0f, 3.0f);
  EXPECT_EQ(Pixel(center.x, center.y), kOpaqueRed);
  // The square's half width is about 34 px, so an offset of 30 is still inside and 40 is outside.
  EXPECT_EQ(Pixel(center.x + 30, center.y - 30), kOpaqueRed) << "the sprite is about 68 px wide";
  EXPECT_EQ(Pixel(center.x + 40, center.y), kBackground);
  EXPECT_EQ(Pixel(center.x, center.y + 40), kBackground);
  EXPECT_EQ(Pixel(20, 900), kBackground);

  // Steps of 8 px are far smaller than the 68 px square, so the grid must hit it, with 8160 reads
  // instead of 518400.
  std::set<std::uint32_t> seen;
  for (int y = 0; y < 960; y += 8) {
    for (int x = 0; x < 540; x += 8) seen.insert(Pixel(x, y));
  }
  EXPECT_GE(seen.size(), 2u) << "the frame is not all one colour";
}

TEST_F(OffscreenRendererTest, TurnedSpriteIsDrawnTurnedClockwise) {
  // A bar 4 units long and 0.2 thick, lying along world x.
  eng::SpriteRenderer& bar = AddSprite("bar", SolidTexture("bar", 400, 20, kOpaqueRed), {0, 0, 0});
  renderer.Render(*engine);
  // Both probes lie 1.5 units, about 103 px, from the centre: within the bar's half length of 2
  // units and far beyond its half thickness of 0.1. A quarter turn must therefore swap their
  // colours.
  glm::ivec2 alongBar = PixelOf(1.5f, 0.0f);
  glm::ivec2 aboveMiddle = PixelOf(0.0f, 1.5f);
  EXPECT_EQ(Pixel(alongBar.x, alongBar.y), kOpaqueRed);
  EXPECT_EQ(Pixel(aboveMiddle.x, aboveMiddle.y), kBackground);

  bar.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  renderer.Render(*engine);
  EXPECT_EQ(Pixel(alongBar.x, alongBar.y), kBackground);
  EXPECT_EQ(Pixel(aboveMiddle.x, aboveMiddle.y), kOpaqueRed);

  // 45° clockwise swings the bar's right end down the screen.
  bar.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
  renderer.Render(*engine);
  // About 1.41 units from the centre along the diagonal, still within the bar's half length. The
  // mirrored point on the left tells clockwise from anticlockwise.
  const glm::ivec2 downRight = PixelOf(1.0f, -1.0f);
  const glm::ivec2 downLeft = PixelOf(-1.0f, -1.0f);
  EXPECT_EQ(Pixel(downRight.x, downRight.y), kOpaqueRed);
  EXPECT_EQ(Pixel(downLeft.x, downLeft.y), kBackground);
}

TEST_F(OffscreenRendererTest, SolidTurnedQuadIsFilledAsGeometry) {
  eng::Entity& e = scene().CreateEntity("plain");
  auto& plain = e.AddComponent<eng::SpriteRenderer>();
  // With no sprite set, the size is given directly in world units and matches the textured bar of
  // the test above.
  plain.size = {4.0f, 0.2f};
  plain.color = {0.0f, 1.0f, 0.0f, 1.0f};
  e.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  renderer.Render(*engine);
  const glm::ivec2 above = PixelOf(0.0f, 1.5f);
  const glm::ivec2 beside = PixelOf(1.5f, 0.0f);
  EXPECT_EQ(Pixel(above.x, above.y), 0xFF00FF00u);
  EXPECT_EQ(Pixel(beside.x, beside.y), kBackground);
}

TEST_F(OffscreenRendererTest, TintMultipliesTexelsAndAlphaBlends) {
  eng::SpriteRenderer& sprite = AddSprite("white", SolidTexture("white", 100, 100, 0xFFFFFFFFu), {0, 0, 0});
  sprite.color = {1.0f, 0.5f, 0.0f, 1.0f};
  renderer.Render(*engine);
  const Rgba tinted = Unpack(Pixel(270, 480));
  EXPECT_EQ(tinted.r, 255);
  // Half of 255 is 127.5, so the tolerance allows for rounding either way.
  EXPECT_NEAR(tinted.g, 128, 2);
  EXPECT_EQ(tinted.b, 0);

  sprite.color = {1.0f, 1.0f, 1.0f, 0.5f};
  renderer.Render(*engine);
  const Rgba blended = Unpack(Pixel(270, 480));
  // Half white over the background: red is (255 + 16) / 2 = 135 and blue (255 + 48) / 2 = 151.
  EXPECT_NEAR(blended.r, (255 + 0x10) / 2, 2);
  EXPECT_NEAR(blended.b, (255 + 0x30) / 2, 2);
}

TEST_F(OffscreenRendererTest, ChangedTexturePixelsShowInTheNextFrame) {
  eng::TextureRef texture = SolidTexture("changing", 100, 100, kOpaqueRed);
  AddSprite("changing", texture, {0, 0, 0});
  renderer.Render(*engine);
  EXPECT_EQ(Pixel(270, 480), kOpaqueRed);

  // Writes into the texture object already drawn once, so the renderer must notice changed
  // contents behind an unchanged pointer.
  auto& pixels = texture->MutablePixels();
  std::fill(pixels.begin(), pixels.end(), kOpaqueBlue);
  renderer.Render(*engine);
  EXPECT_EQ(Pixel(270, 480), kOpaqueBlue);
}

TEST_F(OffscreenRendererTest, SpriteFromAnAtlasRegionShowsOnlyThatRegionFlippedAsAsked) {
  // Left half red, right half blue; the sprite is the right half's top quarter.
  auto texture = std::make_shared<eng::Texture>("sheet", 200, 100);
  auto& pixels = texture->MutablePixels();
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) pixels[static_cast<std::size_t>(y * 200 + x)] = x < 100 ? kOpaqueRed : kOpaqueBlue;
  }
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->texture = texture;
  // Columns 50 to 149 of the sheet, with the colour change at column 100, exactly in the middle.
  // Colours vary by column alone, so the rows chosen don't affect the result.
  sprite->rect = {50, 0, 100, 25};  // half red, half blue
  eng::Entity& e = scene().CreateEntity("region");
  auto& renderer2 = e.AddComponent<eng::SpriteRenderer>();
  renderer2.sprite = sprite;
  renderer.Render(*engine);
  const int halfWidth = static_cast<int>(0.5f * kPixelsPerUnit);
  // halfWidth is 34, so the probes at x = 253 and 287 sit in the middle of each half, clear of the
  // seam and the outer edges.
  EXPECT_EQ(Pixel(270 - halfWidth / 2, 480), kOpaqueRed);
  EXPECT_EQ(Pixel(270 + halfWidth / 2, 480), kOpaqueBlue);

  renderer2.flipX = true;
  renderer.Render(*engine);
  EXPECT_EQ(Pixel(270 - halfWidth / 2, 480), kOpaqueBlue);
  EXPECT_EQ(Pixel(270 + halfWidth / 2, 480), kOpaqueRed);
}

TEST_F(OffscreenRendererTest, MeshesAndClipRectanglesArePainted) {
  OverlayItems& overlay = Overlay();
  eng::DrawItem mesh;
  mesh.kind = eng::DrawItem::Kind::Triangles;
  const eng::Color green{0, 1, 0, 1};
  // The long side runs along x + y = 300: (120, 120) sums to 240 and is inside, (190, 190) sums to
  // 380 and is outside.
  mesh.vertices = {{{100, 100}, {0, 0}, green}, {{200, 100}, {0, 0}, green}, {{100, 200}, {0, 0}, green}};
  overlay.items.push_back(mesh);
  eng::DrawItem clipped;
  clipped.center = {400, 700};
  clipped.size = {200, 200};
  clipped.color = {0, 0, 1, 1};
  // Given as left, top, width and height, so it keeps x 350 to 390 and y 650 to 690 of a quad
  // spanning 300 to 500 and 600 to 800. The two background probes lie within the quad, so the clip
  // alone hides them.
  clipped.clip = {350, 650, 40, 40};
  overlay.items.push_back(clipped);
  renderer.Render(*engine);

  EXPECT_EQ(Pixel(120, 120), 0xFF00FF00u);
  EXPECT_EQ(Pixel(190, 190), kBackground) << "beyond the triangle's long side";
  EXPECT_EQ(Pixel(360, 660), kOpaqueBlue);
  EXPECT_EQ(Pixel(395, 700), kBackground) << "outside the clip";
  EXPECT_EQ(Pixel(320, 620), kBackground) << "outside the clip";
}

TEST_F(OffscreenRendererTest, TextPixelsLandInsideTheirBox) {
  eng::DrawItem text;
  text.kind = eng::DrawItem::Kind::Text;
  text.text = "Flail Rise\n123";
  text.fontSize = 40.0f;
  text.center = {270, 300};
  text.size = {400, 120};
  text.align = eng::TextAlign::MiddleCenter;
  Overlay().items.push_back(text);
  renderer.Render(*engine);

  // The box spans x 70 to 470 and y 240 to 360. The four empty bands checked next start 10 px
  // outside it, leaving glyph edges a small margin.
  EXPECT_GT(CountDifferentFromBackground(70, 240, 470, 360), 200);
  EXPECT_EQ(CountDifferentFromBackground(0, 0, 540, 230), 0);
  EXPECT_EQ(CountDifferentFromBackground(0, 370, 540, 960), 0);
  EXPECT_EQ(CountDifferentFromBackground(0, 230, 60, 370), 0);
  EXPECT_EQ(CountDifferentFromBackground(480, 230, 540, 370), 0);
}

TEST_F(OffscreenRendererTest, ScreenshotIsAPngOfTheScreenSize) {
  AddSprite("red", SolidTexture("red", 100, 100, kOpaqueRed), {0, 0, 0});
  testing_support::TempDir dir;
  const std::string path = dir.File("shot.png");
  std::string error;
  // Must come before the first Render, as the error is expected only while there is no frame to
  // save.
  EXPECT_FALSE(renderer.SaveScreenshot(path, error));
  EXPECT_EQ(error, "no frame has been rendered yet");

  renderer.Render(*engine);
  ASSERT_TRUE(renderer.SaveScreenshot(path, error)) << error;
  const testing_support::PngFile shot = testing_support::PngFile::Read(path);
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  EXPECT_EQ(shot.At(270, 480), kOpaqueRed);
  EXPECT_EQ(shot.At(10, 10), kBackground);
}

TEST_F(OffscreenRendererTest, ScreenshotIntoAMissingDirectorySaysSo) {
  renderer.Render(*engine);
  testing_support::TempDir dir;
  const std::string missing = dir.File("no-such-dir");
  std::string error;
  EXPECT_FALSE(renderer.SaveScreenshot(missing + "/shot.png", error));
  // The message names the directory and not the file, so the caller learns which part of the path
  // is absent.
  EXPECT_EQ(error, "directory " + missing + " does not exist");
}

class TextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
  }
  void TearDown() override {
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  static eng::DrawItem Text(const std::string& text, eng::Color color = eng::Color::White()) {
    eng::DrawItem item;
    item.kind = eng::DrawItem::Kind::Text;
    item.text = text;
    item.fontSize = 16.0f;
    item.center = {100, 50};
    item.size = {200, 100};
    item.color = color;
    return item;
  }
  // Null from the start because gtest runs TearDown even when an assertion stops SetUp early.
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
};

TEST_F(TextRendererTest, KeepsRenderedLinesUpToItsCapacity) {
  // A local, so it is destroyed before TearDown destroys the SDL renderer it was given.
  eng::TextRenderer text(sdl, 3);
  text.Draw(Text("one\ntwo"));
  EXPECT_EQ(text.cachedLines(), 2u);
  // Same lines and colour with another alpha: the count stays at 2, so alpha must not be part of
  // what tells cached lines apart.
  text.Draw(Text("one\ntwo", {1, 1, 1, 0.25f}));
  EXPECT_EQ(text.cachedLines(), 2u) << "a fade reuses the lines";
  text.Draw(Text("one", {1, 0, 0, 1}));
  EXPECT_EQ(text.cachedLines(), 3u) << "another colour is another line";
  for (const char* line : {"four", "five", "six", "seven"}) text.Draw(Text(line));
  EXPECT_EQ(text.cachedLines(), 3u);
  // Five lines against a capacity of 3: the limit may be passed while drawing but must hold again
  // once Draw returns.
  text.Draw(Text("a\nb\nc\nd\ne"));
  EXPECT_EQ(text.cachedLines(), 3u) << "a text of more lines than fit is still drawn whole, then trimmed";
}

}  // namespace
