// The small motion behaviours as the level scene places them: the typed tutorial line and the arrow's tracking,
// the flail's loose parts at a defeat, and the coin box's glint.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/UserControl_Levels.h"
#include "game/menu/Manager_Menu.h"
#include "tests/game/scenes/LevelSceneFixture.h"

namespace {

using testing_support::LevelSceneTest;

// Starts a level in a known state and reads the effects of motion from entity positions, animator
// states and captured log lines.
class LevelSceneMotionTest : public LevelSceneTest {
 protected:
  void Start(int level) {
    game::Manager_Menu::_CanVibrate = false;
    OpenLevel(level);
    Step();
    // Set after the first frame, so that first-run defaults cannot overwrite it, and before start
    // is pressed. Together with the next steps this makes the usual 40 frames.
    game::Prefs::Set(game::PrefKeys::kUserControl, 0);
    Step(39);
    ASSERT_TRUE(Click("startButton"));
  }

  game::UserControl_Levels* Player() {
    return static_cast<game::UserControl_Levels*>(engine->FindActiveComponent("UserControl_Levels"));
  }

  static int LinesStartingWith(const std::string& start) {
    int lines = 0;
    // Counts matching lines over the whole captured log, so a later call includes earlier ones.
    // Tests compare two counts to learn what a stretch of frames added.
    for (const auto& entry : eng::Log::Captured()) lines += entry.text.rfind(start, 0) == 0 ? 1 : 0;
    return lines;
  }
};

TEST_F(LevelSceneMotionTest, TheTutorialLineTypesItselfOutAndTheArrowTracksTheFirstEnemy) {
  Start(1);
  Step(20);
  eng::Entity* line = engine->FindActiveEntity("tutorLine");
  ASSERT_NE(line, nullptr);
  const std::string full = "Level 1 \u2014 learn the flail";
  const std::string& typed = line->GetComponent<eng::Text>()->text;
  // Shorter than the full line and equal to its beginning: together these show typing in progress.
  // Ninety frames later the text must be complete.
  EXPECT_LT(typed.size(), full.size()) << typed;
  EXPECT_EQ(full.rfind(typed, 0), 0u) << "a beginning of the line: " << typed;
  Step(90);
  EXPECT_EQ(line->GetComponent<eng::Text>()->text, full);

  EXPECT_EQ(LinesStartingWith("npc screen pos : "), 0) << "the arrow is not shown yet";
  ASSERT_TRUE(Click("gotItButton"));
  // Waits at most 600 frames for the arrow, whose arrival depends on an enemy. The ASSERT after
  // the loop tells arrival from running out of time.
  for (int i = 0; i < 600 && !engine->FindActiveEntity("cutChainArrow"); ++i) Step();
  ASSERT_NE(engine->FindActiveEntity("cutChainArrow"), nullptr);
  Step();
  const int tracked = LinesStartingWith("npc screen pos : ");
  EXPECT_GT(tracked, 0);
  Step(10);
  // An exact count, so both a skipped frame and a double update would fail.
  EXPECT_EQ(LinesStartingWith("npc screen pos : "), tracked + 10) << "one line a frame while the arrow shows";
}

TEST_F(LevelSceneMotionTest, ADefeatThrowsOffTheBallAndTheHubWhichLeaveTheFlailAndAreGoneSoon) {
  Start(6);
  Step(60);
  game::UserControl_Levels* player = Player();
  ASSERT_NE(player, nullptr);
  eng::Entity* breakObject = player->entity().FindInDescendants("breakAnimObj");
  ASSERT_NE(breakObject, nullptr);
  // The parent is noted before the defeat, because the end of the test checks that the chain
  // pieces return to this same body.
  eng::Entity* body = breakObject->parent();
  // With one life left and the freeze lifted, a single hit is the defeat.
  player->lives = 1;
  player->UnfreezeHealth();
  player->OnHit();
  Step();

  eng::Entity* ball = engine->FindActiveEntity("lostBall");
  eng::Entity* hub = engine->FindActiveEntity("brokenHub");
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(ball->parent(), nullptr) << "the ball leaves the flail";
  EXPECT_EQ(hub->parent(), nullptr) << "so does the hub";
  // Positions are copied by value here, one frame after the defeat, so the later readings measure
  // movement since the parts came loose.
  const glm::vec3 ballFrom = ball->transform().position();
  const glm::vec3 hubFrom = hub->transform().position();
  Step(30);
  EXPECT_LT(ball->transform().position().z, ballFrom.z - 1.5f) << "the ball rolls back down the screen";
  EXPECT_GT(glm::length(hub->transform().position() - hubFrom), 0.0f) << "the hub drifts";

  Step(3 * 60);
  EXPECT_EQ(engine->FindActiveEntity("lostBall"), nullptr);
  EXPECT_EQ(engine->FindActiveEntity("brokenHub"), nullptr);
  EXPECT_EQ(breakObject->parent(), body) << "the chain pieces came back to the flail as before";
  EXPECT_FALSE(breakObject->activeSelf());
}

TEST_F(LevelSceneMotionTest, TheCoinBoxGlintStartsAfterAShortRandomWait) {
  Start(6);
  Step(2);
  eng::Entity* glint = engine->FindActiveEntity("coinBoxGlint");
  ASSERT_NE(glint, nullptr) << "the crusher shows when play begins";
  auto* animator = glint->GetComponent<eng::Animator>();
  EXPECT_FALSE(animator->enabled());
  // About 62 frames after start, well short of the 120 that make 2 s.
  Step(60);
  EXPECT_FALSE(animator->enabled()) << "no sooner than 2 s";
  // Brings the total to 432 frames, just past the 420 that make 7 s, so even the longest wait has
  // run out.
  Step(6 * 60 + 10);
  EXPECT_TRUE(animator->enabled()) << "no later than 7 s";
}

}  // namespace
