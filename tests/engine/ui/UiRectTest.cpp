/*
 * Checks how a widget's rectangle is worked out from its anchors, pivot, offset and size, and how
 * the canvas maps to screens of other shapes. Plain tests give Compute a parent box by hand; the
 * canvas tests use the full fixture and resolve boxes through the entity tree, in reference or
 * screen pixels. Others cover point conversion, drawing order and the effect of an entity's own
 * position and scale. Boxes hold a min and a max corner with y up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using ui_test::Near2;

// Adds nothing to the fixture; it gives the canvas tests a suite name of their own.
class CanvasLayoutTest : public ui_test::UiTest {};

struct LayoutCase {
  std::string name;
  // Anchors and pivot are fractions of a box, while position and size are in pixels.
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  eng::UiBox expected;
};

TEST(UiRectLayoutTest, AnchorsPivotPositionAndSizeGiveTheRect) {
  const eng::UiBox parent{{100.0f, 200.0f}, {500.0f, 1000.0f}};  // 400 × 800
  // The size is the anchor span plus the size field, and the pivot point sits at the same fraction
  // of the span plus the position. In the taller middle half the anchors span 200 × 400, so the
  // box is 200 × 410 about (300, 600), giving y 395..805. For the top left corner the pivot lands
  // on (100 + 20, 1000 - 30) and the box hangs down from there.
  const std::vector<LayoutCase> cases = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{250, 575}, {350, 625}}},
      {"moved up and right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {{260, 595}, {360, 645}}},
      {"top left corner, pivot top left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {{120, 920}, {220, 970}}},
      {"bottom right corner, pivot bottom right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {60, 40}, {{435, 205}, {495, 245}}},
      {"stretched across, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {{120, 240}, {480, 960}}},
      {"middle half, 10 px taller",
       {0.25f, 0.25f},
       {0.75f, 0.75f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 10},
       {{200, 395}, {400, 805}}},
      {"stretched pivot off centre keeps the span",
       {0, 0},
       {1, 0},
       {0, 0},
       {0, 10},
       {0, 100},
       {{100, 210}, {500, 310}}},
  };
  eng::Engine engine;
  eng::Scene scene("layout");
  for (const LayoutCase& c : cases) {
    eng::Entity& e = scene.CreateEntity(c.name);
    eng::UiRect& rect = e.AddComponent<eng::UiRect>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.size;
    const eng::UiBox got = rect.Compute(parent);
    EXPECT_TRUE(Near2(got.min, c.expected.min)) << c.name;
    EXPECT_TRUE(Near2(got.max, c.expected.max)) << c.name;
  }
}

TEST(UiRectLayoutTest, StretchAndPlaceHelpersMatchTheirFields) {
  eng::Engine engine;
  eng::Scene scene("layout");
  const eng::UiBox parent{{0, 0}, {1000, 2000}};
  eng::UiRect& stretched = scene.CreateEntity("s").AddComponent<eng::UiRect>();
  // The insets go left, bottom, right, top: the far corner is (1000 - 30, 2000 - 40).
  stretched.Stretch(10, 20, 30, 40);
  EXPECT_EQ(stretched.Compute(parent), (eng::UiBox{{10, 20}, {970, 1960}}));
  eng::UiRect& hung = scene.CreateEntity("p").AddComponent<eng::UiRect>();
  // The first argument serves as both anchor and pivot. The top edge hangs 40 px below the
  // parent's at 1960, the bottom is 120 px lower at 1840, and x is 500 ± 300.
  hung.Place({0.5f, 1.0f}, {0, -40}, {600, 120});
  EXPECT_EQ(hung.Compute(parent), (eng::UiBox{{200, 1840}, {800, 1960}}));
}

struct AspectCase {
  int width, height;
  // Expected edges of the canvas in reference pixels, not screen pixels.
  float canvasLeft, canvasRight;
};

// A bar hugging the right edge and a centred badge, on screens of other shapes. Past 9:16 the canvas keeps
// its 9:16 column in the middle of the screen, and the right edge is the column's.
TEST_F(CanvasLayoutTest, CanvasWidthFollowsTheScreenUpTo9By16AndRightAnchorsStayOnItsEdge) {
  eng::Entity& bar = eng::UiFactory::CreateGroup(root(), "bar");
  eng::UiRect::Of(bar).Place({1.0f, 0.5f}, {-20.0f, 0.0f}, {100.0f, 50.0f});
  eng::Entity& badge = eng::UiFactory::CreateGroup(root(), "badge");
  // Only the size is set; the group's own placement keeps the badge in the centre, as the last
  // check in the loop needs.
  eng::UiRect::Of(badge).sizeDelta = {200.0f, 200.0f};
  // The height fixes the scale. At 1080 × 2400 it is 2400 / 1920 = 1.25, so 1080 / 1.25 = 864
  // reference px show, which is 540 ± 432. The two wider screens would show more than 1080 and are
  // held to that.
  const std::vector<AspectCase> cases = {
      {540, 960, 0.0f, 1080.0f},     // the reference 9:16
      {1080, 2400, 108.0f, 972.0f},  // a taller phone: less width shows
      {1200, 1920, 0.0f, 1080.0f},   // a squatter tablet: the 9:16 column, centred
      {1920, 1080, 0.0f, 1080.0f},   // a landscape window: the same column
  };
  // The shared Screen is overwritten in place, and the same widgets are measured again without
  // being rebuilt or running a frame.
  for (const AspectCase& c : cases) {
    *screen = eng::Screen{c.width, c.height};
    const eng::UiBox canvasRect = eng::Canvas::ReferenceRect(*screen);
    EXPECT_FLOAT_EQ(canvasRect.min.x, c.canvasLeft) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(canvasRect.max.x, c.canvasRight) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(canvasRect.height(), 1920.0f);

    const float scale = static_cast<float>(c.height) / 1920.0f;
    // Reference x 540 is the middle of the screen, so the column's right edge is measured from
    // there. At 1920 × 1080 the scale is 0.5625 and the edge is 960 + 540 × 0.5625 = 1263.75.
    const float columnRight = static_cast<float>(c.width) / 2 + (c.canvasRight - 540.0f) * scale;
    const eng::UiBox onScreen = eng::UiRect::Of(bar).ScreenRect();
    EXPECT_NEAR(onScreen.max.x, columnRight - 20.0f * scale, 1e-3f) << c.width << "x" << c.height;
    // The bar is 50 px tall about the middle of the 1920 px canvas, so it starts at 960 - 25.
    EXPECT_NEAR(onScreen.min.y, (960.0f - 25.0f) * scale, 1e-3f);
    EXPECT_NEAR(onScreen.height(), 50.0f * scale, 1e-3f);
    const eng::UiBox centred = eng::UiRect::Of(badge).ScreenRect();
    EXPECT_TRUE(Near2(centred.center(), {static_cast<float>(c.width) / 2, static_cast<float>(c.height) / 2}));
  }
}

TEST_F(CanvasLayoutTest, VisibleRectSpansTheWholeScreenWhereTheCanvasKeepsItsColumn) {
  *screen = eng::Screen{1920, 1080};
  const eng::UiBox visible = eng::Canvas::VisibleRect(*screen);
  // 1920 screen px at a scale of 0.5625 are about 3413 reference px, so the visible box runs well
  // past the column on both sides.
  EXPECT_NEAR(visible.width(), 1920.0f / (1080.0f / 1920.0f), 1e-2f);
  EXPECT_NEAR(visible.center().x, 540.0f, 1e-3f);
  *screen = eng::Screen{1080, 2400};
  // On a screen taller than 9:16 the canvas already fills the width, so the two boxes are the
  // same.
  EXPECT_EQ(eng::Canvas::VisibleRect(*screen), eng::Canvas::ReferenceRect(*screen));
}

TEST_F(CanvasLayoutTest, ScreenAndReferencePointsConvertBothWaysLikeScriptCanvasPixels) {
  *screen = eng::Screen{1080, 2400};
  // Screen bottom left is the visible canvas's bottom left; the top centre is (540, 1920).
  EXPECT_TRUE(Near2(eng::Canvas::ScreenToReference(*screen, {0, 0}), {108, 0}));
  EXPECT_TRUE(Near2(eng::Canvas::ScreenToReference(*screen, {540, 2400}), {540, 1920}));
  // The points go to the screen and back; the fractional one shows that nothing is rounded to
  // whole pixels on the way.
  for (glm::vec2 p : {glm::vec2(108, 0), glm::vec2(540, 960), glm::vec2(900.5f, 1333.25f)}) {
    EXPECT_TRUE(Near2(eng::Canvas::ScreenToReference(*screen, eng::Canvas::ReferenceToScreen(*screen, p)), p));
  }
  // A script's canvas pixel (origin top left) names the same place.
  const glm::vec2 reference = eng::Canvas::CanvasPixelToReference({540, 480});
  // The y axis is turned over: 1920 - 480 = 1440.
  EXPECT_TRUE(Near2(reference, {540, 1440}));
  // Draw pixels count down from the top: x is (540 - 108) × 1.25 = 540 and y is (1920 - 1440) ×
  // 1.25 = 600.
  EXPECT_TRUE(Near2(eng::Canvas::ReferenceToDraw(*screen, reference), {540, 600}));
}

TEST_F(CanvasLayoutTest, EntitiesWithoutRectCoverTheirParentAndNestedRectsCompose) {
  eng::Entity& panel = eng::UiFactory::CreateGroup(root(), "panel");
  eng::UiRect::Of(panel).Place({0.0f, 0.0f}, {100, 100}, {400, 600});
  // Made by the scene and not the factory, so it has no UiRect and stands for its parent's box.
  eng::Entity& plain = scene().CreateEntity("plain", &panel);
  eng::Entity& inner = eng::UiFactory::CreateGroup(plain, "inner");
  eng::UiRect::Of(inner).Place({1.0f, 1.0f}, {-10, -10}, {50, 50});
  EXPECT_EQ(eng::UiRect::Resolve(plain, *screen), (eng::UiBox{{100, 100}, {500, 700}}));
  // The upper right corner is the panel's (500, 700) less 10 px on both axes, and the box extends
  // 50 px down and left from it.
  EXPECT_EQ(eng::UiRect::Of(inner).ReferenceRect(), (eng::UiBox{{440, 640}, {490, 690}}));
}

TEST_F(CanvasLayoutTest, DrawWalksActiveWidgetsInHierarchyOrderWithScaledText) {
  eng::Image& back = eng::UiFactory::CreateImage(root(), "back");
  eng::UiFactory::CreateText(back.entity(), "title", "Flail", 80.0f);
  eng::Image& hiddenGroup = eng::UiFactory::CreateImage(root(), "hidden");
  eng::UiFactory::CreateText(hiddenGroup.entity(), "never", "no");
  // An inactive entity takes its children out of the drawing as well.
  hiddenGroup.entity().SetActive(false);
  eng::Image& disabled = eng::UiFactory::CreateImage(root(), "disabled");
  // A disabled image loses just its own quad; the text beneath it in the tree is still drawn.
  disabled.SetEnabled(false);
  eng::UiFactory::CreateText(disabled.entity(), "child of a disabled image", "shown");
  // The last argument orders the canvases. The one with -1 is created last and still comes first
  // in the list, below the fixture's canvas, while 5 goes on top.
  eng::Canvas& overlay = eng::UiFactory::CreateCanvas(scene(), "overlay", 5);
  eng::UiFactory::CreateText(overlay.entity(), "top", "top");
  eng::Canvas& under = eng::UiFactory::CreateCanvas(scene(), "under", -1);
  eng::UiFactory::CreateText(under.entity(), "bottom", "bottom");

  const eng::DrawList list = Draw();
  std::vector<std::string> drawn;
  for (const eng::DrawItem& item : list.items())
    drawn.push_back(item.kind == eng::DrawItem::Kind::Text ? item.text : "quad");
  // Parents come before their children and siblings in order of creation, so Flail follows the
  // quad of its image.
  EXPECT_EQ(drawn, (std::vector<std::string>{"bottom", "quad", "Flail", "shown", "top"}));
  EXPECT_FLOAT_EQ(list.items()[2].fontSize, 40.0f);  // 80 reference px at half scale
}

}  // namespace

namespace {

TEST(UiRectTransformTest, LocalPositionSlidesAndLocalScaleGrowsTheRectAboutItsPivot) {
  eng::Engine engine(1);
  // An empty scene is registered before it is loaded, which provides an active scene to hold the
  // entity.
  engine.scenes().Register("ui", [](eng::Scene&) {});
  engine.scenes().LoadScene("ui");
  eng::Entity& e = engine.scenes().activeScene()->CreateEntity("banner");
  eng::UiRect& rect = e.AddComponent<eng::UiRect>();
  rect.Place({0.5f, 0.5f}, {0, 0}, {200, 100});
  const eng::UiBox parent{{0, 0}, {1000, 1000}};
  e.transform().SetLocalPosition({0, 1400, 0});
  // Without the shift the box is x 400..600, y 450..550; the local position adds 1400 to y.
  EXPECT_EQ(rect.Compute(parent), (eng::UiBox{{400, 1850}, {600, 1950}}));
  // Put back to zero, so that the next check shows the scale alone.
  e.transform().SetLocalPosition({0, 0, 0});
  e.transform().SetLocalScale({2, 0.5f, 1});
  // The pivot at (500, 500) stays in place: the width doubles to 400 and the height halves to 50.
  EXPECT_EQ(rect.Compute(parent), (eng::UiBox{{300, 475}, {700, 525}}));
}

}  // namespace
