#include <gtest/gtest.h>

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
