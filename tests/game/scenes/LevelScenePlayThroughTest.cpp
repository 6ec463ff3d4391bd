/*
 * Plays level 2 in the built level scene: each test opens it, steps frames until the start button
 * is up, presses it by name, then reads the manager's state. Click, a fixture member defined here,
 * presses buttons at once, while touches and the back key are queued and need a Step to take
 * effect. The long run also reads the captured log to learn which stages were cleared and in what
 * order.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/levels/UserControl_Levels.h"
#include "tests/game/scenes/LevelSceneFixture.h"

namespace testing_support {

// Gives false when no active entity has the name, when it carries no button, or when Press itself
// reports false, so ASSERT_TRUE(Click(...)) stops a test at the step that could not be taken.
bool LevelSceneTest::Click(const char* name) {
  eng::Entity* entity = engine->FindActiveEntity(name);
  eng::Button* button = entity ? entity->GetComponent<eng::Button>() : nullptr;
  return button && button->Press();
}

}  // namespace testing_support

namespace {

using testing_support::LevelSceneTest;

std::vector<std::string> StageLines() {
  std::vector<std::string> lines;
  for (const auto& entry : eng::Log::Captured()) {
    // Searching backwards from position 0 can match only at the start, so a line with these words
    // further in is left out.
    if (entry.text.rfind("Stage Clear", 0) == 0) lines.push_back(entry.text);
  }
  return lines;
}

TEST_F(LevelSceneTest, IntroShowsTheLevelAndTheStartButtonLeadsIntoPlay) {
  OpenLevel(2);
  Step(20);
  EXPECT_EQ(Manager().currentPanel, 0);
  Step(20);
  EXPECT_EQ(Manager().currentPanel, 1);
  ASSERT_TRUE(Click("startButton"));
  Step(60);
  EXPECT_EQ(Manager().currentPanel, 2);
  EXPECT_TRUE(Manager().isControlEnabled);
  EXPECT_GT(Manager().currentRiseUpSpeed, 0.0f);
  EXPECT_GT(engine->CountActiveByTag()["npc"], 0) << "wave 1 is in play";
}

TEST_F(LevelSceneTest, BackKeyPausesAndResumeGoesOn) {
  OpenLevel(2);
  Step(40);
  ASSERT_TRUE(Click("startButton"));
  Step(30);
  eng::Input::Get()->QueueBackKey();
  Step(2);
  EXPECT_EQ(Manager().currentPanel, 6);
  EXPECT_TRUE(Manager().isPaused);
  // Read once the pause has set in: 120 more frames must leave it as it is, and play after the
  // resume must pass it.
  const int frozenClock = Manager().currentTimeInSmallUnits;
  Step(120);
  EXPECT_EQ(Manager().currentTimeInSmallUnits, frozenClock);
  ASSERT_TRUE(Click("resumeButton"));
  Step(60);
  EXPECT_EQ(Manager().currentPanel, 2);
  EXPECT_GT(Manager().currentTimeInSmallUnits, frozenClock);
}

// A player who keeps pushing up the screen under a shield: every stage is
// crossed in order, the fourth line ends the level, and Next goes on to level 3
// as the same run.
TEST_F(LevelSceneTest, SteeredPlayThroughCrossesAllFourStagesToLevelCompleteAndNextKeepsFloating) {
  OpenLevel(2);
  Step(40);
  ASSERT_TRUE(Click("startButton"));
  eng::Input& input = *eng::Input::Get();
  glm::vec2 finger{270.0f, 300.0f};
  input.QueueTouchDown(0, finger);
  bool completed = false;
  // At most 5400 passes, about 90 seconds of play, so a run that never finishes fails at the
  // assertion below instead of looping for good.
  for (int frame = 0; frame < 60 * 90 && !completed; ++frame) {
    // Renewed every 300 passes, a little over 5 seconds, while each freeze lasts 6, so one begins
    // before the last has ended.
    if (frame % 300 == 0) {
      if (auto* player = engine->FindActiveComponent("UserControl_Levels")) {
        static_cast<game::UserControl_Levels*>(player)->FreezeHealthForSecs(6.0f);
      }
    }
    finger.y += 6.0f;
    // From 300 in steps of 6 the finger is at 900 after 100 passes; the 101st lifts it and starts
    // again at 300. The Step between gives the lift a frame of its own before the new touch.
    if (finger.y > 900.0f) {
      input.QueueTouchUp(0);
      Step();
      finger.y = 300.0f;
      input.QueueTouchDown(0, finger);
    } else {
      input.QueueTouchMove(0, finger);
    }
    Step();
    completed = Manager().waitForPlayerRaysEntry;
  }
  ASSERT_TRUE(completed) << "the fourth finish line was never crossed";
  EXPECT_EQ(StageLines(), (std::vector<std::string>{"Stage Clear 1", "Stage Clear 2", "Stage Clear 3",
                                                    "Stage Clear 4 Level Complete"}));
  EXPECT_FALSE(Manager().isControlEnabled);
  Step(60 * 8);
  ASSERT_EQ(Manager().currentPanel, 5) << "the level-complete panel follows 7 s later";
  EXPECT_TRUE(engine->FindActiveEntity("rewardAnimObjects")) << "level 2 brings ball 1 closer";

  ASSERT_TRUE(Click("nextButton"));
  for (int frame = 0; frame < 120 && Manager().currentLevel != 3; ++frame) Step();
  ASSERT_EQ(Manager().currentLevel, 3) << "the next level's scene never came";
  Step();
  EXPECT_EQ(Manager().currentPanel, 1) << "a run going on skips the splash";
  Step(2 * 60 + 5);
  eng::Entity* start = engine->FindActiveEntity("startButton");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->FindInDescendants("Label")->GetComponent<eng::Text>()->text, "Keep Floating");
  EXPECT_GT(game::GamePlayManager_Levels::accumulativeTimeBasedScore.get(), 0) << "level 2's time carries over";
}

}  // namespace
