/*
 * Checks the two steps of laying out text: SplitLines cuts a text into lines, and Place turns line
 * widths, line height, alignment and box into the top left corner of each line. Both work without
 * a font, as the widths are simply given. y grows downwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

namespace {

using eng::TextAlign;
using eng::TextLayout;

TEST(TextLayoutTest, SplitsLinesAtBreaks) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // There is one more line than there are breaks, so an empty text has one empty line and a final
  // break opens another. "\r\n" counts as one break and leaves no "\r" behind.
  const Case cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"one\ntwo", {"one", "two"}},
      {"ends with a break\n", {"ends with a break", ""}},
      {"\n\nthird", {"", "", "third"}},
      {"windows\r\nbreaks", {"windows", "breaks"}},
      {"héllo\nwörld", {"héllo", "wörld"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> lines = TextLayout::SplitLines(c.text);
    // The lines are views into c.text, so they are copied into strings to compare them.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines) << c.text;
  }
}

TEST(TextLayoutTest, PlacesLinesByEachOfTheNineAlignments) {
  // A 200 × 100 box at (100..300, 50..150) holding lines 80 and 40 wide, 30 apart (60 tall).
  const std::vector<float> widths{80.0f, 40.0f};
  struct Case {
    TextAlign align;
    float firstX, secondX, top;
  };
  // The box leaves 100 - 60 = 40 free in height, so the tops are 50, 70 and 90. Each line is
  // aligned by its own width: centred, 80 starts at 100 + 120 / 2 = 160 and 40 at 100 + 160 / 2 =
  // 180.
  const Case cases[] = {
      {TextAlign::UpperLeft, 100, 100, 50},    {TextAlign::UpperCenter, 160, 180, 50},
      {TextAlign::UpperRight, 220, 260, 50},   {TextAlign::MiddleLeft, 100, 100, 70},
      {TextAlign::MiddleCenter, 160, 180, 70}, {TextAlign::MiddleRight, 220, 260, 70},
      {TextAlign::LowerLeft, 100, 100, 90},    {TextAlign::LowerCenter, 160, 180, 90},
      {TextAlign::LowerRight, 220, 260, 90},
  };
  for (const Case& c : cases) {
    const std::vector<glm::vec2> corners = TextLayout::Place(widths, 30.0f, c.align, {200, 100}, {200, 100});
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_FLOAT_EQ(corners[0].x, c.firstX) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(corners[1].x, c.secondX) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(corners[0].y, c.top) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(corners[1].y, c.top + 30.0f) << static_cast<int>(c.align);
  }
}

TEST(TextLayoutTest, TextLargerThanItsBoxOverflowsEvenlyWhenCentred) {
  const std::vector<glm::vec2> corners =
      TextLayout::Place({300.0f}, 40.0f, TextAlign::MiddleCenter, {50, 50}, {100, 20});
  ASSERT_EQ(corners.size(), 1u);
  // The box's middle stays the text's middle: 50 - 300 / 2 = -100 and 50 - 40 / 2 = 30.
  EXPECT_FLOAT_EQ(corners[0].x, -100.0f);
  EXPECT_FLOAT_EQ(corners[0].y, 30.0f);
}

}  // namespace
