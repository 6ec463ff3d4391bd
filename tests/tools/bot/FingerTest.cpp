#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"
#include "tools/bot/Finger.h"

namespace {

class FingerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem(std::make_unique<eng::Input>());
  }
  eng::Input& input() { return *eng::Input::Get(); }
};

// The bot steers as a player's finger does: a touch comes down, then drags so many pixels a frame.
TEST_F(FingerTest, SteeringDragsTheTouchAtTheSpeedAsked) {
  bot::Finger finger(540, 960);
  finger.Steer(input(), {3.0f, -1.5f});
  Step();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, eng::TouchPhase::Began);
  finger.Steer(input(), {3.0f, -1.5f});
  Step();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, eng::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(input().GetTouch(0).deltaPosition.x, 4.0f);
  EXPECT_FLOAT_EQ(input().GetTouch(0).deltaPosition.y, -2.0f);
}

TEST_F(FingerTest, NearTheEdgeTheFingerLiftsAndComesBackInTheMiddle) {
  bot::Finger finger(540, 960);
  finger.Steer(input(), {0.0f, 0.0f});
  Step();
  bool lifted = false;
  for (int frame = 0; frame < 200 && !lifted; ++frame) {
    finger.Steer(input(), {5.0f, 0.0f});
    Step();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_LE(input().GetTouch(0).position.x, 540.0f);
    lifted = !finger.down();
    if (lifted) {
      EXPECT_EQ(input().GetTouch(0).phase, eng::TouchPhase::Ended);
    }
  }
  ASSERT_TRUE(lifted) << "a finger dragged right for 200 frames must reach the edge";
  finger.Steer(input(), {5.0f, 0.0f});
  Step();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, eng::TouchPhase::Began);
  EXPECT_FLOAT_EQ(input().GetTouch(0).position.x, 270.0f);
}

// Each lift drops the drag the flail had taken up. A player who knows it puts the finger down on the far side
// from where it heads, and so drags on for longer before the edge lifts it again.
TEST_F(FingerTest, AFingerThatLandsAgainstItsTravelDragsLongerBeforeTheNextLift) {
  struct Landing {
    glm::vec2 at{0.0f};
    int framesToNextLift = 0;
  };
  // Drags until the edge lifts the finger, comes down again and drags on until the next lift.
  const auto dragTwice = [&](bool landsAgainstTravel, glm::vec2 velocity) {
    bot::Finger finger(540, 960, landsAgainstTravel);
    for (int frame = 0; frame < 400 && (frame == 0 || finger.down()); ++frame) {
      finger.Steer(input(), velocity);
      Step();
    }
    finger.Steer(input(), velocity);
    Step();
    Landing landing{input().GetTouch(0).position};
    for (; landing.framesToNextLift < 400 && finger.down(); ++landing.framesToNextLift) {
      finger.Steer(input(), velocity);
      Step();
    }
    Step(2);
    return landing;
  };
  for (const glm::vec2 velocity : {glm::vec2(6.0f, 0.0f), glm::vec2(0.0f, -6.0f), glm::vec2(-4.0f, 4.0f)}) {
    const Landing middle = dragTwice(false, velocity);
    const Landing behind = dragTwice(true, velocity);
    EXPECT_EQ(middle.at, glm::vec2(270.0f, 336.0f));
    EXPECT_LT(glm::dot(behind.at - middle.at, velocity), 0.0f) << "lands behind the middle";
    EXPECT_GT(behind.at.x, 24.0f);
    EXPECT_GT(behind.at.y, 24.0f);
    EXPECT_LT(behind.at.x, 516.0f);
    EXPECT_LT(behind.at.y, 936.0f);
    EXPECT_GT(behind.framesToNextLift, middle.framesToNextLift * 3 / 2)
        << "heading " << velocity.x << ", " << velocity.y;
  }
}

TEST_F(FingerTest, HoldingPutsOneTouchDownThatStaysStill) {
  bot::Finger finger(540, 960);
  finger.Hold(input());
  Step();
  finger.Hold(input());
  Step(3);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_NE(input().GetTouch(0).phase, eng::TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).deltaPosition, glm::vec2(0.0f));
  finger.Lift(input());
  Step(2);
  EXPECT_EQ(input().touchCount(), 0);
}

// A touch that comes down on a widget belongs to the interface and would steer nothing however far it drags.
TEST_F(FingerTest, ATouchTheInterfaceTookIsLiftedAndPutDownElsewhere) {
  bot::Finger finger(540, 960);
  finger.Steer(input(), {0.0f, 0.0f});
  Step();
  const glm::vec2 landed = input().GetTouch(0).position;
  input().ConsumeTouch(input().GetTouch(0).fingerId);
  finger.Steer(input(), {3.0f, 0.0f});
  Step();
  EXPECT_FALSE(finger.down());
  finger.Steer(input(), {3.0f, 0.0f});
  Step();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, eng::TouchPhase::Began);
  EXPECT_NE(input().GetTouch(0).position, landed);
  finger.Steer(input(), {3.0f, 0.0f});
  Step();
  EXPECT_TRUE(finger.down()) << "the new touch is the player's, so the finger stays down and drags";
  EXPECT_EQ(input().GetTouch(0).phase, eng::TouchPhase::Moved);
}

}  // namespace
