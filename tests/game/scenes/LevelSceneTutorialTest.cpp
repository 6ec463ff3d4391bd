// The level-1 help overlays as the level scene builds them: the help for the chosen control scheme and how it
// ends, the cut-the-chain help, and that the player steers through all of them.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/UserControl_Levels.h"
#include "tests/game/scenes/LevelSceneFixture.h"

namespace {

using game::PrefKeys;
using game::Prefs;
using testing_support::LevelSceneTest;

class LevelSceneTutorialTest : public LevelSceneTest {
 protected:
  // Level 1 with the given control scheme, started; the help for the scheme has had time to come up.
  void StartLevelOne(int userControl) {
    OpenLevel(1);
    Step();
    Prefs::Set(PrefKeys::kUserControl, userControl);
    Step(39);
    ASSERT_TRUE(Click("startButton"));
    Step(40);
  }

  bool Shows(const char* name) { return engine->FindActiveEntity(name) != nullptr; }

  glm::vec3 PivotPosition() {
    auto* player = static_cast<game::UserControl_Levels*>(engine->FindActiveComponent("UserControl_Levels"));
    return player ? player->entity().transform().position() : glm::vec3(0.0f);
  }

  // A finger drawn across the screen (screen pixels, origin bottom left).
  void Drag(glm::vec2 from, glm::vec2 to, int frames) {
    eng::Input& input = *eng::Input::Get();
    input.QueueTouchDown(0, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      input.QueueTouchMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      Step();
    }
    input.QueueTouchUp(0);
    Step();
  }
};

TEST_F(LevelSceneTutorialTest, TouchHelpShowsTheHandAndItsGotItButtonHandsOverToTheChainHelp) {
  StartLevelOne(0);
  EXPECT_TRUE(Shows("tutor_Lev_1"));
  EXPECT_TRUE(Shows("touchObj"));
  EXPECT_TRUE(Shows("hand"));
  EXPECT_FALSE(Shows("joystickObj"));
  EXPECT_TRUE(Manager().isPaused);

  ASSERT_TRUE(Click("gotItButton"));
  Step();
  EXPECT_FALSE(Shows("controlTutorialObj"));
  EXPECT_FALSE(Manager().isPaused);
  Step(150);
  EXPECT_TRUE(Shows("cutChainHelpObjs"));
  EXPECT_TRUE(Shows("tutor_Lev_1"));
  Step(7 * 60);
  EXPECT_FALSE(Shows("cutChainHelpObjs"));
  EXPECT_FALSE(Shows("tutor_Lev_1"));
  EXPECT_FALSE(Manager().showTutorial);
}

TEST_F(LevelSceneTutorialTest, AStoredSchemeOtherThanTouchOrJoystickPlaysAsTouchAndTheLevelGoesOn) {
  for (int damaged : {2, -1}) {
    SCOPED_TRACE(damaged);
    StartLevelOne(damaged);
    EXPECT_TRUE(Shows("touchObj"));
    EXPECT_FALSE(Shows("joystickObj"));
    EXPECT_FALSE(Shows("mJoystick"));
    ASSERT_TRUE(Click("gotItButton"));
    Step();
    EXPECT_FALSE(Shows("controlTutorialObj"));
    EXPECT_FALSE(Manager().isPaused);
  }
}

TEST_F(LevelSceneTutorialTest, ThePlayerSteersThroughTheHelpItReads) {
  StartLevelOne(0);
  // Starts on the band of the help line itself.
  const glm::vec3 before = PivotPosition();
  Drag({270, 690}, {420, 690}, 20);
  EXPECT_GT(PivotPosition().x, before.x + 0.5f) << "the touch help";
  EXPECT_TRUE(Shows("touchObj")) << "dragging alone does not end it";

  ASSERT_TRUE(Click("gotItButton"));
  Step(160);
  ASSERT_TRUE(Shows("cutChainHelpObjs"));
  const glm::vec3 during = PivotPosition();
  Drag({420, 640}, {200, 640}, 20);
  EXPECT_LT(PivotPosition().x, during.x - 0.5f) << "the cut-the-chain help";
}

TEST_F(LevelSceneTutorialTest, JoystickHelpPointsAroundTheStickAndAPushEndsIt) {
  StartLevelOne(1);
  EXPECT_TRUE(Shows("joystickObj"));
  EXPECT_FALSE(Shows("touchObj"));
  for (const char* arrow : {"arrowUp", "arrowRight", "arrowDown", "arrowLeft"}) EXPECT_TRUE(Shows(arrow)) << arrow;
  ASSERT_TRUE(Shows("mJoystick"));
  // The stick's centre: 430 canvas pixels up, half that on screen.
  Drag({270, 215}, {330, 215}, 6);
  Step();
  EXPECT_FALSE(Shows("controlTutorialObj"));
  EXPECT_FALSE(Manager().isPaused);
}

TEST_F(LevelSceneTutorialTest, OtherLevelsShowNoHelp) {
  OpenLevel(2);
  Step(40);
  ASSERT_TRUE(Click("startButton"));
  Step(3 * 60);
  for (const char* help : {"tutor_Lev_1", "controlTutorialObj", "cutChainHelpObjs", "enemyFirstHitUIAnimObj"}) {
    EXPECT_FALSE(Shows(help)) << help;
  }
}

TEST_F(LevelSceneTutorialTest, TheFirstKillNoteGoesAgainAfterItsMoment) {
  StartLevelOne(0);
  eng::Entity* note = nullptr;
  engine->ForEachEntity([&](eng::Entity& e) {
    if (e.name() == "enemyFirstHitUIAnimObj") note = &e;
  });
  ASSERT_NE(note, nullptr);
  note->SetActive(true);
  Step(140);
  EXPECT_TRUE(note->activeSelf());
  Step(20);
  EXPECT_FALSE(note->activeSelf());
}

}  // namespace
