/*
 * Drives an on-screen stick with queued touches and checks the deflection it reports, where its
 * knob sits and which presses it takes. SetUp places the stick and runs a frame; the tests then
 * press, drag and release through the fixture helpers and compare Reading with a vector worked out
 * from the stick's centre. The last test also feeds the Input system's own stick, which shows
 * through while no touch holds this one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using ui_test::Near2;

// A 300 px stick centred at (300, 400): base radius 150.
class JoystickTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    stick = &At(eng::UiFactory::CreateJoystick(root(), "stick", 300.0f), {300, 400}, {300, 300});
    Step();
  }
  glm::vec2 Reading() const { return {stick->Horizontal(), stick->Vertical()}; }

  eng::Joystick* stick = nullptr;
};

struct DeflectionCase {
  std::string name;
  glm::vec2 to;
  glm::vec2 expected;
};

TEST_F(JoystickTest, DragDeflectsTowardTheTouchClampedToTheUnitCircle) {
  const float d = std::sqrt(0.5f);
  const std::vector<DeflectionCase> cases = {
      {"centre", {300, 400}, {0, 0}},
      {"half right", {375, 400}, {0.5f, 0}},
      {"full up (y up)", {300, 550}, {0, 1}},
      {"down left inside", {240, 320}, {-0.4f, -0.5333333f}},
      {"far out along the diagonal", {1300, 1400}, {d, d}},
      {"far out left", {-2000, 400}, {-1, 0}},
  };
  for (const DeflectionCase& c : cases) {
    // The press lands 10 px off the centre on both axes, yet readings count from the centre: a
    // drag to x 375 gives (375 - 300) / 150 = 0.5.
    Down({310, 410});
    EXPECT_TRUE(input->IsConsumed(0)) << c.name;
    Move(c.to);
    EXPECT_TRUE(Near2(Reading(), c.expected, 1e-4f)) << c.name;
    EXPECT_LE(glm::length(Reading()), 1.0f + 1e-5f);
    Up();
    EXPECT_EQ(Reading(), glm::vec2(0.0f)) << c.name << ": released";
  }
}

TEST_F(JoystickTest, KnobShowsTheDeflection) {
  Down({300, 400});
  Move({600, 400});
  // The 300 px drag is clamped to the radius, so the knob stops at 300 + 150.
  EXPECT_TRUE(Near2(stick->knob->ReferenceRect().center(), {450, 400}));
  Up();
  EXPECT_TRUE(Near2(stick->knob->ReferenceRect().center(), {300, 400}));
}

TEST_F(JoystickTest, OnlyTheCircleTakesTouches) {
  // The offset (-140, -140) is about 198 px long, beyond the radius of 150.
  Down({160, 260});  // inside the square, outside the circle
  EXPECT_FALSE(input->IsConsumed(0));
  EXPECT_FALSE(stick->driven());
  Up();
  Down({300, 251});  // just inside the rim
  EXPECT_TRUE(stick->driven());
  Up();
}

TEST_F(JoystickTest, WithoutATouchItReportsTheInputStickAndATouchOverridesIt) {
  input->SetStickDeflection({0.3f, -0.4f});
  Step();
  EXPECT_TRUE(Near2(Reading(), {0.3f, -0.4f}));
  input->SetStickDeflection({1.0f, 1.0f});  // keys on a diagonal
  // Read without running a frame; (1, 1) is cut back to length 1, about 0.707 an axis.
  EXPECT_TRUE(Near2(Reading(), {std::sqrt(0.5f), std::sqrt(0.5f)}));
  Down({300, 400});
  Move({225, 400});
  EXPECT_TRUE(Near2(Reading(), {-0.5f, 0.0f}));
  Up();
  EXPECT_TRUE(Near2(Reading(), {std::sqrt(0.5f), std::sqrt(0.5f)}));
}

}  // namespace
