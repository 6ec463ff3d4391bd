/*
 * Checks how a horizontal scroll view turns a normalised position into a content offset and back,
 * first as plain arithmetic and then on a live view. The fixture builds a view with two buttons on
 * its strip and records reported positions and clicks. The tests then set the position, drag or
 * tap, and compare the content's left edge with the view's own left edge less position times
 * travel. Clipping and the choice between a click and a scroll are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::ScrollView;

struct ArithmeticCase {
  float contentLeft;
  float contentWidth;
  float position;
};

TEST(ScrollViewArithmeticTest, PositionAndContentLeftAreInversesClampedToTheRange) {
  // Viewport from x = 100, 400 wide.
  EXPECT_FLOAT_EQ(ScrollView::ScrollRange(1000, 400), 600);
  // Narrower content gives a range of zero rather than -100, and the position is then 0 wherever
  // the content lies.
  EXPECT_FLOAT_EQ(ScrollView::ScrollRange(300, 400), 0);
  // The position is (viewport left - content left) / range: content at -200 gives (100 + 200) /
  // 600 = 0.5. Content at 300 or -900 lies past an end and is clamped.
  const std::vector<ArithmeticCase> cases = {
      {100, 1000, 0.0f},  {-500, 1000, 1.0f}, {-200, 1000, 0.5f}, {300, 1000, 0.0f},
      {-900, 1000, 1.0f}, {100, 300, 0.0f},   {-50, 300, 0.0f},
  };
  for (const ArithmeticCase& c : cases) {
    EXPECT_FLOAT_EQ(ScrollView::PositionForContentLeft(c.contentLeft, 100, c.contentWidth, 400), c.position)
        << c.contentLeft << " " << c.contentWidth;
  }
  // The inverse: 100 - 0.5 × 600 = -200.
  EXPECT_FLOAT_EQ(ScrollView::ContentLeftForPosition(0.5f, 100, 1000, 400), -200);
  EXPECT_FLOAT_EQ(ScrollView::ContentLeftForPosition(2.0f, 100, 1000, 400), -500);
  EXPECT_FLOAT_EQ(ScrollView::ContentLeftForPosition(-1.0f, 100, 1000, 400), 100);
  EXPECT_FLOAT_EQ(ScrollView::ContentLeftForPosition(0.7f, 100, 300, 400), 100);
}

// A 600 × 400 viewport centred on the canvas (x 240..840, y 760..1160) over a
// 2000 wide strip that can travel 1400. Level1 starts inside the viewport
// (x 290..490), Level2 to its right, outside (x 840..1040).
class ScrollViewTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    view = &At(eng::UiFactory::CreateScrollView(root(), "levels", 2000), {540, 960}, {600, 400});
    view->onValueChanged = [this](float p) { reported.push_back(p); };
    for (auto [name, x] : {std::pair<std::string, float>{"Level1", 150}, {"Level2", 700}}) {
      // The init capture gives the callback its own copy of the name, which outlives the loop;
      // before C++20 a structured binding cannot be captured directly.
      eng::Button& level =
          eng::UiFactory::CreateButton(view->content->entity(), name, name, [this, n = name] { clicks.push_back(n); });
      At(level, {x, 200}, {200, 200});
    }
    Step();
  }
  float ContentLeft() const { return view->content->ReferenceRect().min.x; }

  eng::ScrollView* view = nullptr;
  std::vector<float> reported;
  std::vector<std::string> clicks;
};

TEST_F(ScrollViewTest, NormalizedPositionPlacesTheContentAndIsClamped) {
  EXPECT_FLOAT_EQ(ContentLeft(), 240);
  view->SetNormalizedPosition(0.25f);
  // A quarter of the 1400 px travel is 350 px.
  EXPECT_FLOAT_EQ(ContentLeft(), 240 - 350);
  view->SetNormalizedPosition(1.5f);
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition, 1.0f);
  EXPECT_FLOAT_EQ(ContentLeft(), 240 - 1400);
  view->SetNormalizedPosition(-1.0f);
  EXPECT_FLOAT_EQ(ContentLeft(), 240);
  // The clamped positions are reported, not the arguments 1.5 and -1.
  EXPECT_EQ(reported, (std::vector<float>{0.25f, 1.0f, 0.0f}));
  view->horizontalNormalizedPosition = 0.5f;  // written by the scene directly
  // A direct write moves the content when the next frame runs, unlike SetNormalizedPosition, whose
  // effect was read above without a frame.
  Step();
  EXPECT_FLOAT_EQ(ContentLeft(), 240 - 700);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerWithinItsTravel) {
  // y 1100 is above the buttons, which end at y 1060, so the press meets the view itself.
  Down({540, 1100});
  EXPECT_TRUE(input->IsConsumed(0));
  // 140 px to the left over 1400 px of travel is 0.1, and the content goes from 240 to 100.
  Move({400, 1100});
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition, 0.1f);
  EXPECT_FLOAT_EQ(ContentLeft(), 100);
  Move({-3000, 900});
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition, 1.0f);
  Move({3000, 900});
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition, 0.0f);
  Up();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollViewTest, ContentNarrowerThanTheViewportStaysAtZero) {
  // 500 px of content in a 600 px viewport leaves nothing to travel, by call or by drag.
  view->content->sizeDelta.x = 500;
  view->SetNormalizedPosition(0.7f);
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition, 0.0f);
  EXPECT_FLOAT_EQ(ContentLeft(), 240);
  Down({700, 1100});
  Move({300, 1100});
  Up();
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition, 0.0f);
  EXPECT_FLOAT_EQ(ContentLeft(), 240);
}

TEST_F(ScrollViewTest, ContentIsClippedToTheViewportWhenDrawnAndTouched) {
  const eng::DrawList list = Draw();
  int clipped = 0;
  for (const eng::DrawItem& item : list.items()) {
    if (item.clip == glm::vec4(0.0f)) continue;
    // The clip is x, y, width and height in draw pixels at half scale with y down: x 240 / 2 =
    // 120, y (1920 - 1160) / 2 = 380, then 600 / 2 and 400 / 2.
    EXPECT_EQ(item.clip, glm::vec4(120, 380, 300, 200));
    ++clipped;
  }
  EXPECT_EQ(clipped, 4) << "two buttons with a label each";

  Tap({940, 960});
  EXPECT_TRUE(clicks.empty()) << "Level2 is drawn outside the viewport, so it is cut away";
  Tap({390, 960});
  EXPECT_EQ(clicks, std::vector<std::string>{"Level1"});
  // Moves the strip 400 px left, which brings Level2 from x 940 to 540.
  view->SetNormalizedPosition(400.0f / 1400.0f);  // Level2 now centred
  Tap({540, 960});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Level1", "Level2"}));
}

TEST_F(ScrollViewTest, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
  Down({390, 960});
  Move({380, 965});  // a wobble keeps the button
  Up();
  EXPECT_EQ(clicks, std::vector<std::string>{"Level1"});
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition, 0.0f);

  Down({390, 960});
  Move({290, 960});
  Move({250, 960});
  Up();
  EXPECT_EQ(clicks.size(), 1u);
  // The travel counts from the press at 390 to 250, so the pixels spent before the scroll took
  // over are not lost.
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition, 140.0f / 1400.0f);
}

}  // namespace
