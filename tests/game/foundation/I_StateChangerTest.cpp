/*
 * Checks that I_StateChanger switches a target entity on or off a set delay after a chosen moment
 * in its holder's life. MakeChanger builds the holder and wakes it; the tests then step frames
 * past the delay and read the target's activeSelf. The table test takes eight actions through
 * creation, deactivation and reactivation. The others cover the exact frame of firing, calls by
 * name and a target destroyed while a call is pending.
 */
#include <gtest/gtest.h>

#include "game/foundation/I_StateChanger.h"
#include "tests/game/foundation/FoundationFixture.h"

namespace {

using Action = game::I_StateChanger::Action;

class I_StateChangerTest : public testing_support::FoundationTest {
 protected:
  static constexpr float kDelay = 0.5f;

  // Overwrites holder, so a test that makes several changers must be done with one holder before
  // it makes the next.
  game::I_StateChanger& MakeChanger(Action action, eng::Entity& target) {
    holder = &MakeInactive("holder");  // configured before it wakes, as a scene builder does
    auto& changer = holder->AddComponent<game::I_StateChanger>();
    changer.action = action;
    changer.timeDelay = kDelay;
    changer.targetObject = &target;
    holder->SetActive(true);
    return changer;
  }

  eng::Entity* holder = nullptr;
};

// Rests on the enum's order: the four Activate actions have the values 0 to 3. Reordering them
// would give the table test wrong starting states.
bool Activates(Action a) { return static_cast<int>(a) < 4; }

// Whether the delayed call fires after each phase of the holder's life: created and
// started; deactivated; activated again.
struct Case {
  Action action;
  bool afterCreation;
  bool afterDeactivation;
  bool afterReactivation;
};

TEST_F(I_StateChangerTest, EachActionFiresAtItsMomentAndOnlyThenAndTheActivationOnesEveryTime) {
  const Case cases[] = {
      {Action::ActivateOnAwake, true, false, false},   {Action::ActivateOnStart, true, false, false},
      {Action::ActivateOnEnable, true, false, true},   {Action::ActivateOnDisable, false, true, false},
      {Action::DeactivateOnAwake, true, false, false}, {Action::DeactivateOnStart, true, false, false},
      {Action::DeactivateOnEnable, true, false, true}, {Action::DeactivateOnDisable, false, true, false},
  };
  const int settle = FramesFor(kDelay) + 5;
  for (const Case& c : cases) {
    const int value = static_cast<int>(c.action);
    // The target starts in the state the action changes, off for Activate and on for Deactivate,
    // so a firing shows as a difference from this value.
    const bool initial = !Activates(c.action);
    eng::Entity& target = Make("target");
    target.SetActive(initial);
    MakeChanger(c.action, target);
    auto fired = [&] { return target.activeSelf() != initial; };

    Step(settle);
    EXPECT_EQ(fired(), c.afterCreation) << "action " << value << " after creation";
    target.SetActive(initial);

    holder->SetActive(false);
    // The holder is inactive for this whole wait, so a call scheduled by its deactivation has to
    // count down and fire even so.
    Step(settle);
    EXPECT_EQ(fired(), c.afterDeactivation) << "action " << value << " after deactivation";
    target.SetActive(initial);

    holder->SetActive(true);
    // Awake and start do not come round again, so of the six rows that fired after creation only
    // the two enable ones fire here.
    Step(settle);
    EXPECT_EQ(fired(), c.afterReactivation) << "action " << value << " after reactivation";

    holder->Destroy();
    target.Destroy();
    Step();
  }
}

TEST_F(I_StateChangerTest, WaitsTheDelayBeforeActing) {
  eng::Entity& target = Make("target");
  target.SetActive(false);
  MakeChanger(Action::ActivateOnEnable, target);
  Step(FramesFor(kDelay) - 1);
  EXPECT_FALSE(target.activeSelf());
  Step(1);
  EXPECT_TRUE(target.activeSelf());
}

TEST_F(I_StateChangerTest, OffersItsDelayedCallsByName) {
  eng::Entity& target = Make("target");
  game::I_StateChanger& changer = MakeChanger(Action::ActivateOnDisable, target);
  // This holder stays active, so its own action schedules nothing and both changes come from the
  // named calls.
  EXPECT_TRUE(changer.CallMethod("DeactivateObject"));
  EXPECT_FALSE(target.activeSelf());
  EXPECT_TRUE(changer.CallMethod("ActivateObject"));
  EXPECT_TRUE(target.activeSelf());
}

TEST_F(I_StateChangerTest, ATargetThatIsGoneIsLeftAlone) {
  eng::Entity& target = Make("target");
  MakeChanger(Action::DeactivateOnEnable, target);
  // Destroyed while the call is pending; the test passes if the frames beyond the delay run
  // through.
  target.Destroy();
  Step(FramesFor(kDelay) + 2);
  SUCCEED();
}

}  // namespace
