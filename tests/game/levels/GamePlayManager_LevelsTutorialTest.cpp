// The level-1 tutorial of the level manager: the control help that holds the world still, its end by the
// joystick or the touch help, the cut-the-chain help and the hand-over to normal play.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/levels/ManagerFixture.h"

namespace manager_test {
namespace {

using game::PrefKeys;
using game::Prefs;

class TutorialTest : public ManagerTest {
 protected:
  // Level 1 started with the given control scheme; the control help is up.
  void StartLevelOne(int userControl) {
    // Stored before the build, so that the level finds the control scheme when it starts.
    Prefs::Set(PrefKeys::kUserControl, userControl);
    BuildAndPlay(1);
    // The control help comes up one frame after the start button, not inside its call.
    Step();
  }

  // The flag that lets a frame add to the clock; it is true while play runs and false under the
  // control help or a pause.
  bool ClockRuns() const { return Dump()["addTimeScore"].get<bool>(); }
  bool HelpShown() const { return Active(manager->controlTutorialObj); }
  // Tests that deflect the stick set it back to zero afterwards, so that it does not end the help
  // of a later start.
  void Deflect(glm::vec2 deflection) { input->SetStickDeflection(deflection); }
};

// Control is enabled together with the help, although the world stands still: without it the
// player could not make the joystick move that ends the help.
TEST_F(TutorialTest, StartButtonInLevelOneOpensTheControlHelpWithTheWorldHeld) {
  BuildAndPlay(1);
  EXPECT_TRUE(Active(manager->tutor_Lev_1));
  EXPECT_FALSE(manager->isControlEnabled) << "control comes with the help";
  Step();
  EXPECT_TRUE(manager->isControlEnabled);
  EXPECT_TRUE(HelpShown());
  EXPECT_TRUE(manager->isPaused);
  EXPECT_EQ(manager->currentRiseUpSpeed, 0.0f);
  // Speed 0 alone is not enough: a climb still scheduled would raise it again under the help. The
  // 120 frames below show that it stays at 0.
  EXPECT_FALSE(manager->IsInvoking("SetMaxRiseSpeed"));
  EXPECT_FALSE(ClockRuns());
  EXPECT_FALSE(Active(manager->mHomeButtonGP_panel));
  EXPECT_FALSE(Active(manager->crusher));
  EXPECT_EQ(manager->currentPanel, Manager::kGamePlayPanel);
  const int units = manager->currentTimeInSmallUnits;
  Step(120);
  EXPECT_EQ(manager->currentRiseUpSpeed, 0.0f);
  EXPECT_EQ(manager->currentTimeInSmallUnits, units);
  EXPECT_TRUE(HelpShown()) << "the help waits for the player";
}

// Only scheme 1 uses the joystick, and only then does the manager wait for a drag; schemes 0 and 2
// leave both off.
TEST_F(TutorialTest, JoystickIsShownOnlyForJoystickControl) {
  for (int userControl : {0, 1, 2}) {
    SCOPED_TRACE(userControl);
    StartLevelOne(userControl);
    EXPECT_EQ(manager->mJoyStick.Get()->entity().activeSelf(), userControl == 1);
    EXPECT_EQ(Dump()["joyStickDragCheck"].get<bool>(), userControl == 1);
  }
}

// The limit holds for each axis by itself and is strict: (0.1, 0.1) is about 0.14 long but does
// not end the help, while 0.11 on one axis does. The sign does not matter.
TEST_F(TutorialTest, OnlyADeflectionBeyondATenthEndsTheJoystickHelp) {
  const struct {
    glm::vec2 deflection;
    bool ends;
  } cases[] = {{{0.1f, 0.0f}, false}, {{0.0f, -0.1f}, false}, {{0.1f, 0.1f}, false}, {{0.0f, 0.0f}, false},
               {{0.11f, 0.0f}, true}, {{0.0f, -0.3f}, true},  {{-1.0f, 0.0f}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.deflection.x << ", " << c.deflection.y);
    StartLevelOne(1);
    eng::Log::ClearCaptured();
    Deflect(c.deflection);
    Step(3);
    EXPECT_EQ(HelpShown(), !c.ends);
    EXPECT_EQ(manager->isPaused, !c.ends);
    EXPECT_EQ(Dump()["joyStickDragCheck"].get<bool>(), !c.ends);
    EXPECT_EQ(eng::Log::CapturedContains("Joystick drag started"), c.ends);
    Deflect({0.0f, 0.0f});
  }
}

TEST_F(TutorialTest, TouchControlIgnoresTheStickAndEndsByTheHelpsControl) {
  StartLevelOne(0);
  Deflect({0.8f, 0.8f});
  Step(10);
  EXPECT_TRUE(HelpShown());
  // Called by its name, so a renamed method fails here at once.
  ASSERT_TRUE(manager->CallMethod("OffControlHelp"));
  EXPECT_FALSE(HelpShown());
  EXPECT_FALSE(manager->isPaused);
}

// Ending the help starts a timed chain that lasts 9.5 s. A drag reported after that must not start
// a second one, which would call the power-up spawner twice. There is no call after 3 s and
// exactly one after 11 s.
TEST_F(TutorialTest, DragStartWithTheHelpAlreadyGoneChangesNothing) {
  StartLevelOne(1);
  manager->OffControlHelp();
  eng::Log::ClearCaptured();
  manager->OnJoystickDragStart();
  EXPECT_FALSE(eng::Log::CapturedContains("Joystick drag started"));
  Step(60 * 3);
  EXPECT_EQ(powerUps->calls, 0);
  Step(60 * 8);
  EXPECT_EQ(powerUps->calls, 1) << "the chain ran once";
}

// Frames are counted from the end of the help. The first wait of 2.5 s ends at frame 150 and the
// second, 7 s longer, at frame 570; each is checked shortly before and shortly after.
TEST_F(TutorialTest, EndingTheHelpLetsTheWorldFlowThenShowsTheCutChainHelpThenHandsOver) {
  StartLevelOne(1);
  Deflect({0.5f, 0.0f});
  Step();
  Deflect({0.0f, 0.0f});
  EXPECT_TRUE(Active(manager->mHomeButtonGP_panel));
  EXPECT_TRUE(Active(manager->crusher));
  EXPECT_TRUE(ClockRuns());
  EXPECT_TRUE(manager->showTutorial);
  Step(60);
  EXPECT_GT(manager->currentRiseUpSpeed, 0.5f);

  // 2.5 s after the help: the cut-the-chain help.
  Step(88);
  EXPECT_FALSE(Active(manager->cutChainHelpObjs));
  Step(3);
  EXPECT_TRUE(Active(manager->cutChainHelpObjs));
  EXPECT_TRUE(ClockRuns());

  // 7 s later: normal play.
  Step(60 * 7 - 3);
  EXPECT_TRUE(manager->showTutorial);
  EXPECT_EQ(powerUps->calls, 0);
  Step(4);
  EXPECT_FALSE(Active(manager->cutChainHelpObjs));
  EXPECT_FALSE(Active(manager->tutor_Lev_1));
  EXPECT_FALSE(manager->showTutorial);
  EXPECT_FALSE(manager->isPaused);
  EXPECT_TRUE(Active(manager->crusher));
  EXPECT_EQ(powerUps->calls, 1);
  EXPECT_TRUE(ClockRuns());
  // Time for the climb to finish, and for a second spawner call to show itself if the chain did
  // not end.
  Step(120);
  EXPECT_EQ(manager->currentRiseUpSpeed, kRiseSpeed);
  EXPECT_EQ(powerUps->calls, 1);
}

// The five seconds under the help do not count. The tolerance of 0.02 s is a little more than one
// frame, since the first or last frame may fall on either side.
TEST_F(TutorialTest, TheClockGoesOnFromWhereTheHelpStoppedIt) {
  StartLevelOne(0);
  Step(300);
  const float held = Dump()["currentTime"].get<float>();
  manager->OffControlHelp();
  Step(60);
  EXPECT_NEAR(Dump()["currentTime"].get<float>(), held + 1.0f, 0.02f);
}

TEST_F(TutorialTest, WithoutAPowerUpSpawnerTheTutorialStillEnds) {
  StartLevelOne(0);
  // Destroyed before the chain reaches its last step, which then has to finish without it; ten
  // seconds outlast the 9.5 s of the chain.
  powerUps->entity().Destroy();
  manager->OffControlHelp();
  Step(60 * 10);
  EXPECT_FALSE(manager->showTutorial);
}

// Twelve seconds are longer than the whole tutorial chain, so a chain started by mistake would
// show itself. Joystick control is chosen because it is the scheme in which a drag check could be
// left on.
TEST_F(TutorialTest, OtherLevelsRunNoneOfIt) {
  for (int level : {2, 5, 40}) {
    SCOPED_TRACE(level);
    Prefs::Set(PrefKeys::kUserControl, 1);
    BuildAndPlay(level);
    EXPECT_TRUE(manager->isControlEnabled);
    EXPECT_TRUE(Active(manager->crusher));
    Step(60 * 12);
    EXPECT_FALSE(Active(manager->tutor_Lev_1));
    EXPECT_FALSE(HelpShown());
    EXPECT_FALSE(Active(manager->cutChainHelpObjs));
    EXPECT_FALSE(manager->isPaused);
    EXPECT_FALSE(Dump()["joyStickDragCheck"].get<bool>());
    EXPECT_EQ(powerUps->calls, 0);
    EXPECT_EQ(manager->currentRiseUpSpeed, kRiseSpeed);
  }
}

// The first visit ends the control help but leaves before the cut-the-chain help at 2.5 s. Nothing
// of that is remembered: the next start begins with the control help again.
TEST_F(TutorialTest, LeavingLevelOneEarlyRunsTheTutorialAgainNextTime) {
  StartLevelOne(1);
  Deflect({0.5f, 0.0f});
  Step(60);
  // Without this the deflected stick would end the second help in the frame that opens it, or soon
  // after.
  Deflect({0.0f, 0.0f});
  StartLevelOne(1);
  EXPECT_TRUE(manager->showTutorial);
  EXPECT_TRUE(HelpShown());
  EXPECT_TRUE(manager->isPaused);
}

}  // namespace
}  // namespace manager_test
