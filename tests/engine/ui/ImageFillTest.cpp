/*
 * Checks the geometry an image produces when it is partly filled, kept in proportion or stretched
 * over the screen. Most tests set up one image through the fixture, draw the canvas and compare
 * the resulting items with positions in screen pixels and source rectangles in texels. A
 * horizontal fill yields a cut quad, a radial fill a list of triangles around the centre, and an
 * empty fill nothing. The last test asks an image without a scene for its covering rectangle
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using ui_test::Near2;
using Origin = eng::Image::FillOrigin;

// An image at the canvas centre; at the headless half scale it is drawn at (270, 480).
class ImageFillTest : public ui_test::UiTest {
 protected:
  // The sprite is 200 × 100 texels at (10, 20) inside a larger texture. The offset makes a source
  // computed from the texture's corner show up, and the 2:1 shape matters for the aspect test.
  void SetUp() override {
    UiTest::SetUp();
    texture = std::make_shared<eng::Texture>("atlas", 256, 256);
    auto entry = std::make_shared<eng::Sprite>();
    entry->texture = texture;
    entry->rect = {10, 20, 200, 100};
    sprite = entry;
    image = &eng::UiFactory::CreateImage(root(), "image", sprite);
  }

  // This leaves fillClockwise alone, so a test that needs a certain direction sets it separately.
  void Fill(eng::Image::FillMethod method, Origin origin, float amount, glm::vec2 size) {
    At(*image, {540, 960}, size);
    image->type = eng::Image::Type::Filled;
    image->fillMethod = method;
    image->fillOrigin = origin;
    image->fillAmount = amount;
  }
  // The list is copied out because the draw list it comes from is a temporary.
  std::vector<eng::DrawItem> Items() const { return Draw().items(); }

  std::shared_ptr<eng::Texture> texture;
  eng::SpriteRef sprite;
  eng::Image* image = nullptr;
};

struct HorizontalCase {
  Origin origin;
  float fill;
  float left, right;  // drawn, screen pixels
  // The source columns are in texels of the whole texture, so they include the sprite's offset of
  // 10.
  int sourceX, sourceWidth;
};

TEST_F(ImageFillTest, HorizontalFillCutsDestinationAndSourceToTheShownPart) {
  // The rect of 400 × 200 is drawn 200 × 100, from x 170 to 370. A quarter from the right shows 50
  // pixels, 320 to 370, and the source starts at 10 + 150 = 160. For 0.001 the source would be 0.2
  // texels wide; it becomes one texel at 209, the sprite's last column.
  const std::vector<HorizontalCase> cases = {
      {Origin::Left, 0.25f, 170.0f, 220.0f, 10, 50},
      {Origin::Right, 0.25f, 320.0f, 370.0f, 160, 50},
      {Origin::Left, 1.0f, 170.0f, 370.0f, 10, 200},
      {Origin::Left, 1.7f, 170.0f, 370.0f, 10, 200},  // clamped to full
      // A sliver keeps one texel: a zero-width source would mean the whole texture.
      {Origin::Right, 0.001f, 369.8f, 370.0f, 209, 1},
  };
  for (const HorizontalCase& c : cases) {
    Fill(eng::Image::FillMethod::Horizontal, c.origin, c.fill, {400, 200});
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u) << c.fill;
    const eng::DrawItem& item = items[0];
    EXPECT_EQ(item.kind, eng::DrawItem::Kind::Quad);
    EXPECT_NEAR(item.center.x - item.size.x / 2, c.left, 1e-3f) << c.fill;
    EXPECT_NEAR(item.center.x + item.size.x / 2, c.right, 1e-3f) << c.fill;
    EXPECT_FLOAT_EQ(item.size.y, 100.0f);
    // The fill cuts only across: the source keeps row 20 and the height 100 in each case.
    EXPECT_EQ(item.source, glm::ivec4(c.sourceX, 20, c.sourceWidth, 100)) << c.fill;
    EXPECT_EQ(item.texture, texture);
  }
}

TEST_F(ImageFillTest, NothingIsDrawnAtOrBelowZeroFillAndSimpleImagesIgnoreTheFill) {
  for (float empty : {0.0f, -0.5f}) {
    for (auto method : {eng::Image::FillMethod::Horizontal, eng::Image::FillMethod::Radial360}) {
      Fill(method, Origin::Left, empty, {400, 200});
      EXPECT_TRUE(Items().empty()) << empty;
    }
  }
  // The fill amount is still -0.5 from the loop, yet the image is drawn whole at its 400 × 200
  // rect, which is 200 pixels wide on screen.
  image->type = eng::Image::Type::Simple;
  const auto items = Items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].size.x, 200.0f);
  EXPECT_EQ(items[0].source, sprite->rect);
}

// Adds up half the cross product of two edges for each triangle. The absolute value makes the
// winding irrelevant, and overlapping triangles count twice, so a fan that covers part of the
// square twice would exceed its expected share.
float FanArea(const eng::DrawItem& fan) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < fan.vertices.size(); i += 3) {
    const glm::vec2 a = fan.vertices[i].position;
    const glm::vec2 b = fan.vertices[i + 1].position - a;
    const glm::vec2 c = fan.vertices[i + 2].position - a;
    area += std::abs(b.x * c.y - b.y * c.x) / 2.0f;
  }
  return area;
}

struct RadialCase {
  std::string name;
  Origin origin;
  bool clockwise;
  float fill;
  glm::vec2 start, end;  // offsets from the centre on screen, y down
  // A share equals the fill only at multiples of an eighth turn, where the square splits into
  // equal triangles. A third of a turn covers about 0.322 of the square, so that case is left
  // unchecked.
  float covered;         // share of the square; < 0: not checked
};

TEST_F(ImageFillTest, RadialFanSweepsTheFractionOfATurnFromTheOriginInItsDirection) {
  // The square is drawn 200 × 200, so its sides lie 100 from the centre. A third of a turn from
  // the top is 120°, which is 30° below the right-hand direction; 0.5236 is 30° in radians, and
  // the end point is about (100, 57.7).
  const std::vector<RadialCase> cases = {
      {"quarter clockwise from the top", Origin::Top, true, 0.25f, {0, -100}, {100, 0}, 0.25f},
      {"quarter counter-clockwise from the top", Origin::Top, false, 0.25f, {0, -100}, {-100, 0}, 0.25f},
      {"half clockwise from the right", Origin::Right, true, 0.5f, {100, 0}, {-100, 0}, 0.5f},
      {"eighth clockwise from the bottom", Origin::Bottom, true, 0.125f, {0, 100}, {-100, 100}, 0.125f},
      {"three eighths counter-clockwise from the left", Origin::Left, false, 0.375f, {-100, 0}, {100, 100}, 0.375f},
      {"a third clockwise from the top", Origin::Top, true, 1.0f / 3.0f, {0, -100}, {100, 100 * std::tan(0.5236f)}, -1},
      {"full turn", Origin::Top, true, 1.0f, {0, -100}, {0, -100}, 1.0f},
      {"over a full turn is clamped", Origin::Top, true, 3.0f, {0, -100}, {0, -100}, 1.0f},
  };
  const glm::vec2 center{270, 480};
  for (const RadialCase& c : cases) {
    Fill(eng::Image::FillMethod::Radial360, c.origin, c.fill, {400, 400});
    // Set after Fill, which does not touch it, and in every round, because the image keeps the
    // direction of the case before.
    image->fillClockwise = c.clockwise;
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u) << c.name;
    const eng::DrawItem& fan = items[0];
    ASSERT_EQ(fan.kind, eng::DrawItem::Kind::Triangles) << c.name;
    // These checks stop the test before the vertices are indexed. The vertices form separate
    // triangles, so their number must be a multiple of three.
    ASSERT_GE(fan.vertices.size(), 3u) << c.name;
    ASSERT_EQ(fan.vertices.size() % 3, 0u) << c.name;
    // The order is fixed: the first triangle starts with the centre and then the start of the
    // sweep, and the very last vertex is the end of the sweep.
    EXPECT_TRUE(Near2(fan.vertices[0].position, center)) << c.name;
    EXPECT_TRUE(Near2(fan.vertices[1].position - center, c.start, 0.01f)) << c.name;
    EXPECT_TRUE(Near2(fan.vertices.back().position - center, c.end, 0.01f)) << c.name;
    if (c.covered >= 0) {
      EXPECT_NEAR(FanArea(fan) / (200.0f * 200.0f), c.covered, 1e-4f) << c.name;
    }
  }
}

TEST_F(ImageFillTest, RadialFanMapsItsCornersOntoTheSpriteAndCarriesTheColour) {
  Fill(eng::Image::FillMethod::Radial360, Origin::Top, 0.25f, {400, 400});
  image->color = eng::Color{1.0f, 0.5f, 0.25f, 1.0f};
  const eng::DrawItem fan = Items().at(0);
  EXPECT_EQ(fan.texture, texture);
  // Top middle of the sprite rect (110, 20), then its right middle (210, 70), in a 256 texel texture.
  EXPECT_TRUE(Near2(fan.vertices[1].uv, glm::vec2(110, 20) / 256.0f, 1e-5f));
  // The end lies at the right middle only for a clockwise sweep, so this also relies on clockwise
  // being the image's default direction.
  EXPECT_TRUE(Near2(fan.vertices.back().uv, glm::vec2(210, 70) / 256.0f, 1e-5f));
  for (const eng::DrawVertex& v : fan.vertices) EXPECT_EQ(v.color, image->color);
}

TEST_F(ImageFillTest, PreservedAspectFitsTheSpriteInsideTheRect) {
  image->preserveAspect = true;
  for (glm::vec2 rect : {glm::vec2(400, 400), glm::vec2(800, 100)}) {
    At(*image, {540, 960}, rect);
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    // The sprite is twice as wide as high. The square of 400 is limited by its width and gives 400
    // × 200; the 800 × 100 strip is limited by its height and gives 200 × 100. Both are halved on
    // screen.
    const glm::vec2 expected =
        rect.x / rect.y > 2.0f ? glm::vec2(rect.y * 2.0f, rect.y) : glm::vec2(rect.x, rect.x / 2);
    EXPECT_TRUE(Near2(items[0].size, expected * 0.5f)) << rect.x << "x" << rect.y;
    EXPECT_TRUE(Near2(items[0].center, {270, 480}));
  }
}

}  // namespace

namespace {

// A backdrop on a landscape screen reaches the screen's sides; a picture keeps its proportions doing so.
TEST(ImageCoverTest, ABackdropReachesTheScreenSidesAPictureEvenlyAPlainColourAcrossOnly) {
  const eng::UiBox column{{0, 0}, {1080, 1920}};
  // This is a 16:9 screen of the column's height: about 3413 wide and centred on the column's
  // middle at x 540.
  const eng::UiBox landscape{{-1166.67f, 0}, {2246.67f, 1920}};
  eng::Image image;
  EXPECT_EQ(image.CoveringRect(column, landscape), column) << "only backdrops cover";
  image.coversScreen = true;
  // Without a sprite there is nothing to distort, so only the width grows and the rect keeps y 0
  // to 1920.
  const eng::UiBox plain = image.CoveringRect(column, landscape);
  EXPECT_NEAR(plain.min.x, landscape.min.x, 1e-2f);
  EXPECT_NEAR(plain.max.x, landscape.max.x, 1e-2f);
  EXPECT_EQ(plain.min.y, 0.0f);
  EXPECT_EQ(plain.max.y, 1920.0f);

  // An empty sprite is enough, since its presence switches to even growth and the proportions
  // compared below are those of the rect.
  image.sprite = std::make_shared<eng::Sprite>();
  // The width grows from 1080 to about 3413, so the height grows by the same factor to about 6068,
  // equally far above and below the middle at 960.
  const eng::UiBox picture = image.CoveringRect(column, landscape);
  EXPECT_NEAR(picture.min.x, landscape.min.x, 1e-2f);
  EXPECT_NEAR(picture.width() / picture.height(), 1080.0f / 1920.0f, 1e-4f);
  EXPECT_NEAR(picture.center().y, 960.0f, 1e-3f);

  // A screen no wider than the column leaves the rect as it is, and so does an unknown screen.
  EXPECT_EQ(image.CoveringRect(column, column), column);
  EXPECT_EQ(image.CoveringRect(column, eng::UiBox{}), column);
}

}  // namespace
