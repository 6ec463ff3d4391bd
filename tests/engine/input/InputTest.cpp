/*
 * Posts touch, key and stick input to eng::Input and reads back what one frame of the game would
 * see. Queue calls hand over events, Step() runs a frame, and the getters are read after it. A
 * finger goes from Began through Moved or Stationary to Ended or Canceled, and some tests crowd
 * several events into one frame to check that no press is lost.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace {

class InputTest : public testing_support::EngineTest {
 protected:
  // The base SetUp must come first, because AddSystem is called on its engine. The engine takes
  // over the Input; the pointer here only borrows it.
  void SetUp() override {
    EngineTest::SetUp();
    input = &engine->AddSystem(std::make_unique<eng::Input>());
  }
  eng::Input* input = nullptr;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithPerFrameDeltas) {
  input->QueueTouchDown(0, {100, 200});
  Step();
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).phase, eng::TouchPhase::Began);
  EXPECT_EQ(input->GetTouch(0).deltaPosition, glm::vec2(0, 0));

  // The delta runs from where the last frame left the finger: (100, 200) to (130, 180) is (30,
  // -20). Counting only the second move would give (20, -10).
  input->QueueTouchMove(0, {110, 190});
  input->QueueTouchMove(0, {130, 180});
  Step();
  EXPECT_EQ(input->GetTouch(0).phase, eng::TouchPhase::Moved);
  EXPECT_EQ(input->GetTouch(0).deltaPosition, glm::vec2(30, -20));  // both moves of the frame
  EXPECT_EQ(input->GetTouch(0).position, glm::vec2(130, 180));

  Step();
  EXPECT_EQ(input->GetTouch(0).phase, eng::TouchPhase::Stationary);
  EXPECT_EQ(input->GetTouch(0).deltaPosition, glm::vec2(0, 0));

  input->QueueTouchUp(0);
  Step();
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).phase, eng::TouchPhase::Ended);
  Step();
  EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputTest, MovesWithoutATouchAndRepeatedDownsAreIgnored) {
  input->QueueTouchMove(0, {5, 5});
  input->QueueTouchUp(0);
  Step();
  EXPECT_EQ(input->touchCount(), 0);
  input->QueueTouchDown(0, {1, 1});
  // Finger 0 is already down, so this neither adds a touch nor moves the first one.
  input->QueueTouchDown(0, {9, 9});
  Step();
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).position, glm::vec2(1, 1));
}

TEST_F(InputTest, BackKeyIsDownForExactlyOneFrame) {
  input->QueueBackKey();
  Step();
  EXPECT_TRUE(input->backKeyDown());
  Step();
  EXPECT_FALSE(input->backKeyDown());
}

TEST_F(InputTest, ConsumedTouchStaysConsumedUntilItEnds) {
  input->QueueTouchDown(3, {0, 0});
  Step();
  input->ConsumeTouch(3);
  Step();
  EXPECT_TRUE(input->IsConsumed(3));
  input->QueueTouchUp(3);
  Step();
  // The first Step shows the release, the second drops the touch, and the mark must go with it.
  Step();
  EXPECT_FALSE(input->IsConsumed(3));
}

TEST_F(InputTest, StickDeflectionIsClampedPerAxis) {
  // Clamping each axis keeps y at -0.25; scaling the whole vector down until x is 1 would make it
  // -0.125.
  input->SetStickDeflection({2.0f, -0.25f});
  EXPECT_EQ(input->stickDeflection(), glm::vec2(1.0f, -0.25f));
}

}  // namespace

// A press and its release within one frame (a quick click, a touchpad tap) still
// shows every phase for a frame, in order.
TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenAsBeganThenEnded) {
  struct Case {
    const char* name;
    bool cancel;
  };
  for (const Case c : {Case{"released", false}, Case{"cancelled", true}}) {
    input->QueueTouchDown(0, {40, 50});
    if (c.cancel) {
      input->QueueTouchCancel(0);
    } else {
      input->QueueTouchUp(0);
    }
    Step();
    ASSERT_EQ(input->touchCount(), 1) << c.name;
    EXPECT_EQ(input->GetTouch(0).phase, eng::TouchPhase::Began) << c.name;
    EXPECT_EQ(input->GetTouch(0).position, glm::vec2(40, 50)) << c.name;
    Step();
    ASSERT_EQ(input->touchCount(), 1) << c.name;
    EXPECT_EQ(input->GetTouch(0).phase, c.cancel ? eng::TouchPhase::Canceled : eng::TouchPhase::Ended) << c.name;
    Step();
    EXPECT_EQ(input->touchCount(), 0) << c.name;
  }
}

TEST_F(InputTest, TwoQuickPressesOfOneFingerInOneFrameAreBothSeenInOrder) {
  input->QueueTouchDown(0, {1, 1});
  input->QueueTouchUp(0);
  input->QueueTouchDown(0, {9, 9});
  input->QueueTouchUp(0);
  input->QueueTouchDown(2, {5, 5});  // another finger is not held back
  Step();
  ASSERT_EQ(input->touchCount(), 2);
  EXPECT_EQ(input->GetTouch(0).phase, eng::TouchPhase::Began);
  EXPECT_EQ(input->GetTouch(1).fingerId, 2);
  // Finger 0 shows one phase a frame, so its four queued events take four frames, the first of
  // them already checked above.
  const std::vector<std::pair<eng::TouchPhase, glm::vec2>> expected = {
      {eng::TouchPhase::Ended, {1, 1}}, {eng::TouchPhase::Began, {9, 9}}, {eng::TouchPhase::Ended, {9, 9}}};
  for (const auto& [phase, position] : expected) {
    Step();
    const eng::Touch* finger0 = nullptr;
    // Search by finger id, so the check does not depend on where finger 0 sits in the list beside
    // finger 2.
    for (const eng::Touch& t : input->touches()) {
      if (t.fingerId == 0) finger0 = &t;
    }
    ASSERT_NE(finger0, nullptr);
    EXPECT_EQ(finger0->phase, phase);
    EXPECT_EQ(finger0->position, position);
  }
  Step();
  EXPECT_EQ(input->touchCount(), 1);
}
