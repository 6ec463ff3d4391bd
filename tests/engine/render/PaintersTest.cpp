#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PixelSpans.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SurfacePainter.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using render_test::kOpaqueBlue;
using render_test::kOpaqueRed;
using render_test::SolidTexture;
using render_test::Unpack;

constexpr int kSide = 256;

// A frame-sized ARGB surface, freed with the test.
class Frame {
 public:
  Frame() : surface_(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888)) {}
  ~Frame() { SDL_FreeSurface(surface_); }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  SDL_Surface* get() const { return surface_; }
  std::uint32_t At(int x, int y) const {
    return static_cast<const std::uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
  }
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) pixels.push_back(At(x, y));
    }
    return pixels;
  }

 private:
  SDL_Surface* surface_;
};

eng::DrawItem Quad(glm::vec2 center, glm::vec2 size, eng::Color color, const eng::TextureRef& texture = nullptr) {
  eng::DrawItem item;
  item.center = center;
  item.size = size;
  item.color = color;
  item.texture = texture;
  return item;
}

// Left half red, right half blue, top quarter white: shows turns and flips.
eng::TextureRef Marked() {
  auto texture = std::make_shared<eng::Texture>("marked", 40, 40);
  auto& pixels = texture->MutablePixels();
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x)
      pixels[static_cast<std::size_t>(y * 40 + x)] = y < 10 ? 0xFFFFFFFFu : x < 20 ? kOpaqueRed : kOpaqueBlue;
  }
  return texture;
}

eng::DrawList VariedFrame() {
  eng::DrawList list;
  list.background = eng::Color::FromHex(0x102030FFu);
  list.Add(Quad({60, 60}, {80, 50}, {0.2f, 0.8f, 0.4f, 1.0f}));
  eng::DrawItem turnedSolid = Quad({180, 60}, {90, 30}, {1.0f, 0.6f, 0.0f, 0.7f});
  turnedSolid.rotationDegrees = 30.0f;
  list.Add(turnedSolid);
  eng::DrawItem turned = Quad({60, 180}, {80, 80}, eng::Color::White(), Marked());
  turned.rotationDegrees = 90.0f;
  list.Add(turned);
  eng::DrawItem flipped = Quad({180, 180}, {80, 60}, {1.0f, 1.0f, 1.0f, 0.5f}, Marked());
  flipped.flipX = true;
  flipped.flipY = true;
  flipped.source = {0, 5, 40, 30};
  list.Add(flipped);
  eng::DrawItem clipped = Quad({128, 128}, {60, 60}, {0.5f, 0.5f, 1.0f, 1.0f});
  clipped.clip = {100, 100, 30, 60};
  list.Add(clipped);
  eng::DrawItem mesh;
  mesh.kind = eng::DrawItem::Kind::Triangles;
  const eng::Color yellow{1, 1, 0, 1};
  mesh.vertices = {{{10, 230}, {0, 0}, yellow}, {{90, 230}, {0, 0}, yellow}, {{10, 250}, {0, 0}, yellow}};
  list.Add(mesh);
  return list;
}

// Within `tolerance` on every channel at all but a thin share of pixels (edges may round either way).
::testing::AssertionResult MostlyAlike(const Frame& a, const Frame& b, int tolerance, double allowedShare) {
  int differing = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const render_test::Rgba p = Unpack(a.At(x, y));
      const render_test::Rgba q = Unpack(b.At(x, y));
      if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance) {
        ++differing;
      }
    }
  }
  const double share = static_cast<double>(differing) / (kSide * kSide);
  if (share <= allowedShare) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << share * 100 << "% of pixels differ";
}

TEST(PaintersTest, CpuPainterMatchesSdlsRenderer) {
  const eng::DrawList list = VariedFrame();
  Frame bySdl;
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(bySdl.get());
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  {
    eng::SdlPainter painter(sdl);
    painter.Paint(list);
    SDL_RenderFlush(sdl);
  }
  SDL_DestroyRenderer(sdl);
  Frame byCpu;
  eng::SurfacePainter painter;
  painter.Paint(list, byCpu.get());

  EXPECT_TRUE(MostlyAlike(bySdl, byCpu, 3, 0.01));
  // Turned a quarter clockwise, the marked texture has white on the right, red above and blue below.
  EXPECT_EQ(byCpu.At(95, 180), 0xFFFFFFFFu);
  EXPECT_EQ(byCpu.At(60, 148), kOpaqueRed);
  EXPECT_EQ(byCpu.At(60, 212), kOpaqueBlue);
  // Flipped both ways and half transparent: the white band is at the bottom and blue on the left.
  const render_test::Rgba band = Unpack(byCpu.At(180, 205));
  EXPECT_NEAR(band.r, (255 + 0x10) / 2, 2);
  EXPECT_NEAR(band.b, (255 + 0x30) / 2, 2);
  const render_test::Rgba left = Unpack(byCpu.At(160, 185));
  EXPECT_NEAR(left.r, 0x10 / 2, 2);
  EXPECT_NEAR(left.b, (255 + 0x30) / 2, 2);
}

TEST(PaintersTest, CpuPainterGivesTheSamePixelsOnAnyNumberOfThreads) {
  const eng::DrawList list = VariedFrame();
  Frame single;
  Frame several;
  eng::SurfacePainter one(eng::SurfacePainter::kDefaultTextCapacity, 1);
  eng::SurfacePainter four(eng::SurfacePainter::kDefaultTextCapacity, 4);
  EXPECT_EQ(one.threadCount(), 1u);
  one.Paint(list, single.get());
  four.Paint(list, several.get());
  EXPECT_EQ(single.Pixels(), several.Pixels());
}

// A 4 × 4 texture of varied colours; translucent ones too unless `opaque`.
eng::TextureRef Checker(bool opaque) {
  auto texture = std::make_shared<eng::Texture>("checker", 4, 4);
  auto& pixels = texture->MutablePixels();
  const std::uint32_t alphas[] = {0xFF, 0x00, 0x80, 0x20};
  for (std::uint32_t i = 0; i < 16; ++i) {
    const std::uint32_t alpha = opaque ? 0xFFu : alphas[(i + i / 4) % 4];
    pixels[i] = (alpha << 24) | ((i * 53u) % 256u) << 16 | ((i * 97u) % 256u) << 8 | ((i * 29u) % 256u);
  }
  return texture;
}

// The same picture with every texel repeated `factor` times each way.
eng::TextureRef Magnified(const eng::Texture& small, int factor) {
  const int side = small.width() * factor;
  auto texture = std::make_shared<eng::Texture>("magnified", side, side);
  auto& pixels = texture->MutablePixels();
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x)
      pixels[static_cast<std::size_t>(y * side + x)] = small.PixelAt(x / factor, y / factor);
  }
  return texture;
}

// A stretched texture must paint exactly what the same picture drawn texel for pixel paints: the shortcuts for
// stretched quads (a texel shaded once per run, an opaque row copied from the one above) change no pixel.
TEST(PaintersTest, AStretchedTexturePaintsTheSamePixelsAsItsPictureDrawnTexelForPixel) {
  struct Case {
    const char* what;
    bool opaque;
    eng::Color color;
    bool flipX;
  };
  const std::vector<Case> cases{
      {"plain", false, eng::Color::White(), false},
      {"plain and opaque", true, eng::Color::White(), false},
      {"faded", false, {1, 1, 1, 0.6f}, false},
      {"tinted", false, {0.5f, 1.0f, 0.25f, 1.0f}, false},
      {"tinted and opaque", true, {0.5f, 1.0f, 0.25f, 1.0f}, true},
      {"tinted and faded", true, {0.9f, 0.3f, 0.6f, 0.7f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::TextureRef small = Checker(c.opaque);
    auto paint = [&](const eng::TextureRef& texture) {
      eng::DrawList list;
      list.background = eng::Color::FromHex(0x204060FFu);
      list.Add(Quad({128, 128}, {200, 60}, {0.9f, 0.5f, 0.1f, 1.0f}));  // something to blend over
      eng::DrawItem stretched = Quad({100, 120}, {64, 64}, c.color, texture);
      stretched.flipX = c.flipX;
      list.Add(stretched);
      auto frame = std::make_unique<Frame>();
      eng::SurfacePainter(eng::SurfacePainter::kDefaultTextCapacity, 1).Paint(list, frame->get());
      return frame->Pixels();
    };
    EXPECT_EQ(paint(small), paint(Magnified(*small, 16)));
  }
}

// Under an opaque layer over the whole screen nothing beneath shows, however the clear and the rest are skipped;
// a layer with one translucent texel, or one that leaves a row uncovered, lets it show.
TEST(PaintersTest, NothingBeneathAnOpaqueLayerOverTheWholeScreenShows) {
  auto paint = [](const eng::TextureRef& layer, glm::vec2 size, std::uint32_t background, eng::Color beneath) {
    eng::DrawList list;
    list.background = eng::Color::FromHex(background);
    list.Add(Quad({128, 128}, {100, 100}, beneath));
    list.Add(Quad({128, 128}, size, {0.8f, 0.9f, 1.0f, 1.0f}, layer));
    list.Add(Quad({40, 40}, {30, 30}, {1.0f, 1.0f, 1.0f, 0.5f}));  // above it, painted as ever
    Frame frame;
    eng::SurfacePainter(eng::SurfacePainter::kDefaultTextCapacity, 2).Paint(list, frame.get());
    return frame.Pixels();
  };
  const eng::TextureRef opaque = Checker(true);
  const glm::vec2 whole{kSide + 4, kSide + 4};
  EXPECT_EQ(paint(opaque, whole, 0x000000FFu, {1, 0, 0, 1}), paint(opaque, whole, 0xFFFFFFFFu, {0, 1, 0, 1}));
  const glm::vec2 exactly{kSide, kSide};
  EXPECT_EQ(paint(opaque, exactly, 0x000000FFu, {1, 0, 0, 1}), paint(opaque, exactly, 0xFFFFFFFFu, {0, 1, 0, 1}));
  const eng::TextureRef holed = Checker(true);
  holed->MutablePixels()[5] &= 0x00FFFFFFu;
  EXPECT_NE(paint(holed, whole, 0x000000FFu, {1, 0, 0, 1}), paint(holed, whole, 0xFFFFFFFFu, {0, 1, 0, 1}));
  const glm::vec2 shortOfTheTop{kSide + 4, kSide - 2};
  EXPECT_NE(paint(opaque, shortOfTheTop, 0x000000FFu, {1, 0, 0, 1}),
            paint(opaque, shortOfTheTop, 0xFFFFFFFFu, {0, 1, 0, 1}));
}

TEST(PaintersTest, MeshTrianglesSharingAnEdgeBlendEachPixelOnce) {
  // A half-transparent square as two triangles whose diagonal runs through pixel centres.
  eng::DrawList list;
  list.background = eng::Color::Black();
  eng::DrawItem mesh;
  mesh.kind = eng::DrawItem::Kind::Triangles;
  const eng::Color half{1, 1, 1, 0.5f};
  mesh.vertices = {{{20, 20}, {0, 0}, half}, {{120, 20}, {0, 0}, half},  {{120, 120}, {0, 0}, half},
                   {{20, 20}, {0, 0}, half}, {{120, 120}, {0, 0}, half}, {{20, 120}, {0, 0}, half}};
  list.Add(mesh);
  Frame frame;
  eng::SurfacePainter painter;
  painter.Paint(list, frame.get());
  const std::uint32_t inside = frame.At(70, 40);
  EXPECT_NEAR(Unpack(inside).r, 128, 1);
  for (int y = 20; y < 120; ++y) {
    for (int x = 20; x < 120; ++x) ASSERT_EQ(frame.At(x, y), inside) << x << "," << y;
  }
  EXPECT_EQ(frame.At(19, 70), 0xFF000000u);
  EXPECT_EQ(frame.At(120, 70), 0xFF000000u);
}

TEST(PaintersTest, SdlTextureCacheUploadsOnceAgainOnChangeAndFreesDroppedTextures) {
  Frame target;
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  {
    eng::SdlPainter painter(sdl);
    eng::TextureRef texture = SolidTexture("changing", 8, 8, kOpaqueRed);
    eng::DrawList list;
    list.Add(Quad({128, 128}, {64, 64}, eng::Color::White(), texture));
    painter.Paint(list);
    SDL_RenderFlush(sdl);
    EXPECT_EQ(target.At(128, 128), kOpaqueRed);
    SDL_Texture* uploaded = painter.textures().Get(texture);
    EXPECT_EQ(painter.textures().Get(texture), uploaded);

    auto& pixels = texture->MutablePixels();
    std::fill(pixels.begin(), pixels.end(), kOpaqueBlue);
    painter.Paint(list);
    SDL_RenderFlush(sdl);
    EXPECT_EQ(target.At(128, 128), kOpaqueBlue);
    EXPECT_EQ(painter.textures().size(), 1u);

    list.Clear();
    texture.reset();
    painter.Paint(list);
    EXPECT_EQ(painter.textures().size(), 0u);
  }
  SDL_DestroyRenderer(sdl);
}

}  // namespace

namespace {

// A frame of the menu's shape: a full-screen backdrop, a dimming veil, a panel, a turned badge, a mesh and
// what changes from frame to frame on top.
struct LayeredFrame {
  eng::TextureRef backdrop = Checker(true);
  eng::TextureRef badge = Marked();
  std::uint32_t background = 0x102030FFu;
  glm::vec2 backdropSize{kSide + 8, kSide + 8};
  eng::Color veil{0.0f, 0.0f, 0.1f, 0.4f};
  glm::vec2 panelCenter{128, 140};
  float badgeDegrees = 20.0f;
  glm::vec2 movingCenter{40, 40};

  eng::DrawList List() const {
    eng::DrawList list;
    list.background = eng::Color::FromHex(background);
    list.Add(Quad({128, 128}, backdropSize, {0.9f, 0.9f, 1.0f, 1.0f}, backdrop));
    list.Add(Quad({128, 128}, {kSide, kSide}, veil));
    list.Add(Quad(panelCenter, {180, 120}, {1.0f, 1.0f, 1.0f, 0.8f}, badge));
    eng::DrawItem turned = Quad({200, 60}, {40, 40}, eng::Color::White(), badge);
    turned.rotationDegrees = badgeDegrees;
    list.Add(turned);
    eng::DrawItem mesh;
    mesh.kind = eng::DrawItem::Kind::Triangles;
    const eng::Color yellow{1, 1, 0, 0.5f};
    mesh.vertices = {{{10, 230}, {0, 0}, yellow}, {{90, 230}, {0, 0}, yellow}, {{10, 250}, {0, 0}, yellow}};
    list.Add(mesh);
    list.Add(Quad(movingCenter, {30, 30}, {1.0f, 0.2f, 0.2f, 0.7f}));
    return list;
  }
};

}  // namespace

// Layers that stayed the same are painted once and then copied; every frame must still have exactly the pixels a
// painter that paints everything gives, whatever changed since the frame before.
TEST(PaintersTest, BakedLayersGiveTheSamePixelsAsPaintingEveryLayer) {
  struct Step {
    const char* what;
    std::function<void(LayeredFrame&)> change;
    std::size_t copiedLayers;
  };
  const std::vector<Step> steps{
      {"the first frame", [](LayeredFrame&) {}, 0},
      {"the same layers again: painted and kept", [](LayeredFrame&) {}, 0},
      {"the same layers a third time: copied", [](LayeredFrame&) {}, 4},
      {"only what lies above the mesh moved", [](LayeredFrame& f) { f.movingCenter += glm::vec2(3, 1); }, 4},
      {"the badge turned: the layers below it kept anew", [](LayeredFrame& f) { f.badgeDegrees += 5.0f; }, 0},
      {"the badge turned again", [](LayeredFrame& f) { f.badgeDegrees += 5.0f; }, 3},
      {"the badge still: the three copied, the fourth not kept yet", [](LayeredFrame&) {}, 3},
      {"the badge still again: the fourth painted over the three and kept", [](LayeredFrame&) {}, 3},
      {"the badge still a third time", [](LayeredFrame&) {}, 4},
      {"the badge turned: back to the three kept first", [](LayeredFrame& f) { f.badgeDegrees += 5.0f; }, 3},
      {"the badge turned again", [](LayeredFrame& f) { f.badgeDegrees += 5.0f; }, 3},
      {"the backdrop's pixels changed in place",
       [](LayeredFrame& f) { f.backdrop->MutablePixels()[3] = 0xFF00FF00u; }, 0},
      {"still after that", [](LayeredFrame&) {}, 0},
      {"still again", [](LayeredFrame&) {}, 4},
      {"the veil darkened", [](LayeredFrame& f) { f.veil.a = 0.6f; }, 0},
      {"the backdrop shrank and the clear shows", [](LayeredFrame& f) { f.backdropSize = {kSide - 10, kSide}; }, 0},
      {"still over the clear", [](LayeredFrame&) {}, 0},
      {"still over the clear again", [](LayeredFrame&) {}, 4},
      {"another clear colour", [](LayeredFrame& f) { f.background = 0x405060FFu; }, 0},
  };
  for (unsigned threads : {1u, 3u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    LayeredFrame frame;
    eng::SurfacePainter baking(eng::SurfacePainter::kDefaultTextCapacity, threads);
    eng::SurfacePainter painting(eng::SurfacePainter::kDefaultTextCapacity, threads);
    painting.SetBakingStaticLayers(false);
    Frame baked;
    Frame painted;
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.change(frame);
      // Whatever the target held before must not show.
      SDL_FillRect(baked.get(), nullptr, 0xFF00FFFFu);
      SDL_FillRect(painted.get(), nullptr, 0xFFFFFF00u);
      const eng::DrawList list = frame.List();
      baking.Paint(list, baked.get());
      painting.Paint(list, painted.get());
      EXPECT_EQ(baked.Pixels(), painted.Pixels());
      EXPECT_EQ(baking.bakedLayersUsed(), step.copiedLayers);
      EXPECT_EQ(painting.bakedLayersUsed(), 0u);
    }
  }
}

namespace {

// Full-screen stretched layers, as a level's background and its fades are, with what may break their rows' repeats.
struct StretchedLayers {
  bool backdrop = true;
  eng::Color fade{0.9f, 0.6f, 0.5f, 0.3f};
  bool flipFade = false;
  float fadeDegrees = 0.0f;
  glm::vec4 fadeClip{0.0f};
  glm::vec2 fadeSize{kSide + 6, kSide + 2};
  bool spriteBetween = false;
  bool meshBetween = false;

  eng::DrawList List() const {
    eng::DrawList list;
    list.background = eng::Color::FromHex(0x203040FFu);
    if (backdrop) list.Add(Quad({128, 128}, {kSide + 40, kSide + 30}, {0.4f, 0.7f, 0.9f, 1.0f}, Checker(true)));
    if (spriteBetween) list.Add(Quad({90, 115}, {50, 31}, {1.0f, 1.0f, 1.0f, 0.6f}, Checker(false)));
    if (meshBetween) {
      eng::DrawItem mesh;
      mesh.kind = eng::DrawItem::Kind::Triangles;
      const eng::Color green{0, 1, 0, 0.5f};
      mesh.vertices = {{{40, 60}, {0, 0}, green}, {{200, 90}, {0, 0}, green}, {{70, 200}, {0, 0}, green}};
      list.Add(mesh);
    }
    eng::DrawItem faded = Quad({128, 128}, fadeSize, fade, Checker(false));
    faded.flipX = flipFade;
    faded.flipY = flipFade;
    faded.rotationDegrees = fadeDegrees;
    faded.clip = fadeClip;
    list.Add(faded);
    list.Add(Quad({128, 128}, {kSide, kSide}, {0.2f, 0.1f, 0.0f, 0.25f}));  // a veil over everything
    return list;
  }
};

}  // namespace

// A row that gets what the row above got is copied from it, under translucent layers only when the two rows were the
// same before: the frames must have exactly the pixels of painting every row, the baked frames too, on any number of
// threads.
TEST(PaintersTest, CopiedRepeatedRowsGiveTheSamePixelsAsPaintingEveryRow) {
  struct Case {
    const char* what;
    std::function<void(StretchedLayers&)> change;
  };
  const std::vector<Case> cases{
      {"a faded layer over a stretched backdrop", [](StretchedLayers&) {}},
      {"over the clear", [](StretchedLayers& l) { l.backdrop = false; }},
      {"flipped both ways", [](StretchedLayers& l) { l.flipFade = true; }},
      {"a sprite between them, over some rows and part of their width",
       [](StretchedLayers& l) { l.spriteBetween = true; }},
      {"a mesh between them", [](StretchedLayers& l) { l.meshBetween = true; }},
      {"the fade clipped to a box", [](StretchedLayers& l) { l.fadeClip = {30, 50, 100, 150}; }},
      {"the fade short of the screen's edges", [](StretchedLayers& l) { l.fadeSize = {200, 150}; }},
      {"the fade turned", [](StretchedLayers& l) { l.fadeDegrees = 10.0f; }},
      {"the fade tinted and opaque", [](StretchedLayers& l) { l.fade = {0.5f, 1.0f, 0.7f, 1.0f}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StretchedLayers layers;
    c.change(layers);
    const eng::DrawList list = layers.List();
    for (unsigned threads : {1u, 3u}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      eng::SurfacePainter copying(eng::SurfacePainter::kDefaultTextCapacity, threads);
      eng::SurfacePainter painting(eng::SurfacePainter::kDefaultTextCapacity, threads);
      painting.SetCopyingRepeatedRows(false);
      painting.SetBakingStaticLayers(false);
      Frame copied;
      Frame painted;
      std::size_t rowsCopied = 0;
      for (int frame = 0; frame < 3; ++frame) {  // the third starts from the baked picture
        SDL_FillRect(copied.get(), nullptr, 0xFF00FFFFu);
        copying.Paint(list, copied.get());
        painting.Paint(list, painted.get());
        EXPECT_EQ(copied.Pixels(), painted.Pixels()) << "frame " << frame;
        rowsCopied += copying.repeatedRowsCopied();
        EXPECT_EQ(painting.repeatedRowsCopied(), 0u);
      }
      EXPECT_GT(rowsCopied, 0u);
    }
  }
}

namespace {

// Two rows of eight texels with clear ones at the ends and inside, translucent and opaque ones between.
eng::TextureRef ClearAtTheEnds() {
  auto texture = std::make_shared<eng::Texture>("clear ends", 8, 2);
  const std::uint32_t rows[2][8] = {
      {0x00FF0000u, 0x00000000u, 0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu, 0x00FFFFFFu, 0x40FF00FFu, 0x00000000u},
      {0x00000000u, 0x00000000u, 0x00000000u, 0xFF00FF00u, 0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u},
  };
  auto& pixels = texture->MutablePixels();
  for (std::size_t y = 0; y < 2; ++y) {
    for (std::size_t x = 0; x < 8; ++x) pixels[y * 8 + x] = rows[y][x];
  }
  return texture;
}

}  // namespace

// Pixels under clear texels are left as they are and the others get their texel, however the quad is stretched,
// shrunk, flipped or cut from the texture: the painter skips the clear texels at a row's ends.
TEST(PaintersTest, ClearTexelsAtTheEndsOfRowsLeaveThePixelsBeneathAndTheRestAreShown) {
  struct Case {
    const char* what;
    float width;
    bool flipX;
    glm::ivec4 source;
    std::function<int(int)> texelOf;  // the texel column of the quad's pixel column
  };
  const std::vector<Case> cases{
      {"stretched", 32.0f, false, {0, 0, 0, 0}, [](int i) { return i / 4; }},
      {"stretched and flipped", 32.0f, true, {0, 0, 0, 0}, [](int i) { return 7 - i / 4; }},
      {"shrunk", 4.0f, false, {0, 0, 0, 0}, [](int i) { return 2 * i + 1; }},
      {"texel for pixel, flipped", 8.0f, true, {0, 0, 0, 0}, [](int i) { return 7 - i; }},
      {"a part of the texture, stretched", 15.0f, false, {3, 0, 5, 2}, [](int i) { return 3 + i / 3; }},
  };
  const eng::TextureRef texture = ClearAtTheEnds();
  constexpr std::uint32_t kBeneath = 0xFF808080u;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::DrawList list;
    list.background = eng::Color::FromHex(0x808080FFu);
    eng::DrawItem item = Quad({16.0f + c.width / 2, 10.0f}, {c.width, 4.0f}, eng::Color::White(), texture);
    item.flipX = c.flipX;
    item.source = c.source;
    list.Add(item);
    Frame frame;
    eng::SurfacePainter(eng::SurfacePainter::kDefaultTextCapacity, 1).Paint(list, frame.get());
    for (int y = 6; y < 14; ++y) {
      for (int x = 10; x < 60; ++x) {
        const bool inside = y >= 8 && y < 12 && x >= 16 && x < 16 + static_cast<int>(c.width);
        const std::uint32_t texel = inside ? texture->PixelAt(c.texelOf(x - 16), (y - 8) / 2) : 0u;
        ASSERT_EQ(frame.At(x, y), eng::pixels::BlendOver(texel, kBeneath, texel >> 24)) << x << "," << y;
      }
    }
  }
}
