/*
 * Exercises the manager that picks a random palette index and hands it to two gradients, the
 * second at once and the first after a delay. Outside level mode it also repeats the choice on a
 * timer. The mode is a static flag that each test sets before the manager's first frame, since the
 * repeat is set up when the scene starts.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/foundation/BG_Gradient_Manager.h"
#include "game/menu/Manager_Menu.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

class BG_Gradient_ManagerTest : public testing_support::FoundationTest {
 protected:
  game::BG_Gradient_Manager& MakeManager(float bothDelay, float repeatDelay) {
    first = &Make("bg1").AddComponent<game::BG_Gradient>();
    second = &Make("bg2").AddComponent<game::BG_Gradient>();
    // An index of -1 lies outside the palette, so a test can tell that a gradient has not been
    // given a colour yet.
    first->currentColor = -1;
    second->currentColor = -1;
    auto& manager = Make("bgManager").AddComponent<game::BG_Gradient_Manager>();
    manager.mBg_1_Color = first;
    manager.mBg_2_Color = second;
    manager.colorChangeDelayInBothGradients = bothDelay;
    manager.colorChangingDelay = repeatDelay;
    return manager;
  }

  game::BG_Gradient* first = nullptr;
  game::BG_Gradient* second = nullptr;
};

TEST_F(BG_Gradient_ManagerTest, ANewColourAlwaysDiffersFromTheOneBefore) {
  game::Manager_Menu::_IsLevelModeSelected = true;  // only the calls below choose colours
  game::BG_Gradient_Manager& manager = MakeManager(0.0f, 5.0f);
  Step();  // the scene start chooses one, never 0
  EXPECT_NE(manager.curColor, 0);
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    const int before = manager.curColor;
    manager.SetNewColor();
    EXPECT_NE(manager.curColor, before);
    EXPECT_GE(manager.curColor, 0);
    EXPECT_LE(manager.curColor, 9);
    seen.insert(manager.curColor);
  }
  // With 3000 draws, each of the ten indices is practically certain to turn up, so a value that
  // can't be drawn would show here.
  EXPECT_EQ(seen.size(), 10u);
}

TEST_F(BG_Gradient_ManagerTest, TheSecondGradientTurnsAtOnceAndTheFirstAfterTheDelay) {
  game::Manager_Menu::_IsLevelModeSelected = true;
  game::BG_Gradient_Manager& manager = MakeManager(1.0f, 5.0f);
  Step();
  EXPECT_EQ(second->currentColor, manager.curColor);
  EXPECT_EQ(first->currentColor, -1);
  Step(FramesFor(1.0));
  EXPECT_EQ(first->currentColor, manager.curColor);
}

TEST_F(BG_Gradient_ManagerTest, AColourChosenBeforeTheFirstCaughtUpReplacesThePendingOne) {
  game::Manager_Menu::_IsLevelModeSelected = true;
  game::BG_Gradient_Manager& manager = MakeManager(1.0f, 5.0f);
  // The scene start chose a colour on the first of these frames, due to reach the first gradient a
  // second later. The new choice at frame 30 restarts that second: at frame 65 the old call would
  // have run, but the gradient still holds -1, and by frame 95 the latest colour has arrived.
  Step(30);
  manager.SetNewColor();
  const int latest = manager.curColor;
  Step(35);  // the first call would have been due by now
  EXPECT_EQ(first->currentColor, -1);
  Step(30);
  EXPECT_EQ(first->currentColor, latest);
}

TEST_F(BG_Gradient_ManagerTest, OutsideLevelModeItChangesColourByItselfEveryDelay) {
  struct Case {
    bool levelMode;
    bool repeats;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    game::Manager_Menu::_IsLevelModeSelected = c.levelMode;
    game::BG_Gradient_Manager& manager = MakeManager(0.0f, 2.0f);
    Step();
    EXPECT_EQ(manager.IsInvoking("SetNewColor"), c.repeats) << c.levelMode;
    int changes = 0;
    int last = manager.curColor;
    for (int i = 0; i < FramesFor(6.0); ++i) {
      Step();
      if (manager.curColor != last) ++changes;
      last = manager.curColor;
    }
    // Six seconds at a two-second delay give three repeats, and since a new colour differs from
    // the one before, each shows up as a change.
    EXPECT_EQ(changes, c.repeats ? 3 : 0) << c.levelMode;
    manager.entity().Destroy();
    // The extra frame lets the destruction take effect before the next case builds its own
    // manager.
    Step();
  }
}

}  // namespace
