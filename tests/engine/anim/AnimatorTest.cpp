/*
 * Checks a state machine that picks animation clips, by setting parameters on an Animator and
 * stepping the engine. The shared controller has idle, swing and dead states whose clips occupy
 * separate ranges of x, so the position tells which clip is being sampled and how far it has run.
 * The fixture builds a fighter with it and lets one frame pass; tests then set triggers or
 * integers, step, and read the state name, state time or x. Tests that need other rules build
 * their own controllers, and the last ones change a controller after it has been read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineFixture.h"

namespace {

using eng::AnimationClip;
using eng::Animator;
using eng::AnimatorController;
using Mode = eng::AnimatorCondition::Mode;

// x runs from `from` to `to` over `seconds`.
AnimationClip Ramp(const std::string& name, float from, float to, float seconds) {
  AnimationClip clip(name);
  clip.AddLocalPosition("", {{0.0f, {from, 0, 0}}, {seconds, {to, 0, 0}}});
  return clip;
}

// idle (looping, 1 s) --attack--> swing (0.5 s) --exit--> idle; any state --hp < 1--> dead.
AnimatorController Fighter() {
  // The x ranges do not overlap: idle runs 0 to 1, swing 10 to 20, and dead holds -5. Tests index
  // the states list directly, so the order of adding matters: idle is 0 and swing is 1.
  AnimatorController c;
  c.AddState("idle", Ramp("idle", 0, 1, 1.0f), 1.0f, true)
      .AddState("swing", Ramp("swing", 10, 20, 0.5f))
      .AddState("dead", Ramp("dead", -5, -5, 0.0f))
      .AddTrigger("attack")
      .AddInt("hp", 3);
  c.defaultState = "idle";
  c.AddTransition("idle", "swing").WhenTrigger("attack");
  c.AddTransition("swing", "idle").WithExitTime();
  c.AddAnyStateTransition("dead").WhenInt("hp", Mode::Less, 1);
  return c;
}

class AnimatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    fighter = &scene().CreateEntity("fighter");
    animator = &fighter->AddComponent<Animator>(Fighter());
    // This frame counts towards idle's time, so a test that steps 74 more is at frame 75. The log
    // is emptied afterwards, so tests count only messages of their own.
    Step();
    eng::Log::ClearCaptured();
  }
  float x() const { return fighter->transform().localPosition().x; }
  const std::string& state() const { return animator->CurrentStateName(); }

  eng::Entity* fighter = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> log;  // outlives the engine
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsIt) {
  EXPECT_EQ(state(), "idle");
  Step(74);  // 1.25 s in all
  // 75 frames are 1.25 s; the looping clip wraps to 0.25 s, and x climbs one unit per second.
  EXPECT_NEAR(x(), 0.25f, 1e-3f);
  EXPECT_EQ(state(), "idle");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItOpens) {
  animator->SetTrigger("attack");
  EXPECT_TRUE(animator->IsTriggerSet("attack"));
  Step();
  EXPECT_EQ(state(), "swing");
  // The transition is taken and the new state posed at its first key in the same frame, so no
  // frame shows the old state after the trigger.
  EXPECT_FLOAT_EQ(x(), 10.0f);
  EXPECT_FALSE(animator->IsTriggerSet("attack"));
  Step(40);  // swing ends and goes back to idle, which must not swing again
  EXPECT_EQ(state(), "idle");
  // Half a second more in idle: a trigger that had not been used up would have started another
  // swing by now.
  Step(30);
  EXPECT_EQ(state(), "idle");
}

TEST_F(AnimatorTest, ATriggerNoTransitionTestsStaysSetUntilOneDoesOrItIsReset) {
  animator->SetTrigger("attack");
  Step();
  ASSERT_EQ(state(), "swing");
  animator->SetTrigger("attack");  // swing does not listen: kept for idle
  // The first swing ends after about 30 frames and returns to idle, where the kept trigger opens
  // the attack again. The state seen at frame 40 is therefore a second swing, and the trigger is
  // used up.
  Step(40);
  EXPECT_EQ(state(), "swing");
  EXPECT_FALSE(animator->IsTriggerSet("attack"));

  animator->Play("idle");
  animator->SetTrigger("attack");
  // Set and reset before a frame has passed, so the transition test never sees the trigger.
  animator->ResetTrigger("attack");
  Step(5);
  EXPECT_EQ(state(), "idle");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheClip) {
  animator->SetTrigger("attack");
  Step();
  Step(25);  // 0.43 s of 0.5
  EXPECT_EQ(state(), "swing");
  // Close to the top of the 10 to 20 ramp: the clip is almost over, yet the exit transition has
  // not opened.
  EXPECT_GT(x(), 18.0f);
  // Six more frames carry the swing past its 30 frames, which opens the exit transition.
  Step(6);
  EXPECT_EQ(state(), "idle");
}

TEST_F(AnimatorTest, IntConditionsCompareWithTheirValue) {
  struct Case {
    Mode mode;
    int value;
    bool taken;
  };
  // The transition compares n with 5. Every mode gets one value that opens it and one that does
  // not; 5 itself fails both Greater and Less, so those two are strict.
  for (const Case& c : std::vector<Case>{{Mode::Equals, 5, true},
                                         {Mode::Equals, 4, false},
                                         {Mode::NotEquals, 4, true},
                                         {Mode::NotEquals, 5, false},
                                         {Mode::Greater, 6, true},
                                         {Mode::Greater, 5, false},
                                         {Mode::Less, 4, true},
                                         {Mode::Less, 5, false}}) {
    AnimatorController controller;
    controller.AddState("a", Ramp("a", 0, 0, 1.0f), 1.0f, true).AddState("b", Ramp("b", 1, 1, 1.0f)).AddInt("n");
    controller.AddTransition("a", "b").WhenInt("n", c.mode, 5);
    eng::Entity& e = scene().CreateEntity("e");
    auto& a = e.AddComponent<Animator>(controller);
    // Set before the entity's first frame: the value must be kept for the transition test that
    // runs in Step.
    a.SetInteger("n", c.value);
    EXPECT_EQ(a.GetInteger("n"), c.value);
    Step();
    EXPECT_EQ(a.CurrentStateName(), c.taken ? "b" : "a") << "mode " << static_cast<int>(c.mode) << " n " << c.value;
    // The next case creates another entity with the same name, so this one is removed first.
    e.Destroy();
  }
}

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
  AnimatorController controller;
  controller.AddState("a", Ramp("a", 0, 0, 1.0f), 1.0f, true).AddState("b", Ramp("b", 1, 1, 1.0f));
  controller.AddTrigger("go").AddInt("n");
  controller.AddTransition("a", "b").WhenTrigger("go").WhenInt("n", Mode::Greater, 0);
  eng::Entity& e = scene().CreateEntity("e");
  auto& a = e.AddComponent<Animator>(controller);
  a.SetTrigger("go");
  // The trigger is set but n is still 0. Three frames must neither take the transition nor use up
  // the trigger, since a trigger is consumed by the transition it opens and not by being tested.
  Step(3);
  EXPECT_EQ(a.CurrentStateName(), "a");
  EXPECT_TRUE(a.IsTriggerSet("go"));
  // The second condition now holds as well, and the trigger kept from before completes the pair in
  // the next frame.
  a.SetInteger("n", 1);
  Step();
  EXPECT_EQ(a.CurrentStateName(), "b");
}

TEST_F(AnimatorTest, AnyStateTransitionWinsAndDoesNotRestartItsTargetEveryFrame) {
  animator->SetTrigger("attack");
  // Both ways out of idle are now open in the same frame. The any-state transition is preferred,
  // and because idle's own transition was not taken its trigger stays set.
  animator->SetInteger("hp", 0);
  Step();
  EXPECT_EQ(state(), "dead");
  EXPECT_TRUE(animator->IsTriggerSet("attack"));
  Step(10);
  EXPECT_EQ(state(), "dead");
  // hp stays 0, so the any-state condition still holds while in dead. Entering the state again
  // each frame would keep its time near 0; instead it has run 10 frames, or 0.167 s.
  EXPECT_NEAR(animator->CurrentStateTime(), 10.0 / 60.0, 1e-4);
}

TEST_F(AnimatorTest, SpeedsMultiplyAndZeroFreezes) {
  struct Case {
    float animatorSpeed;
    float stateSpeed;
    int framesToIdle;  // 0: never
  };
  // The 0.5 s swing ends on the frame its time reaches 0.5 s and goes back to idle at once.
  for (const Case& c : std::vector<Case>{{1.0f, 1.0f, 30}, {2.0f, 1.0f, 15}, {1.0f, 2.0f, 15}, {0.0f, 1.0f, 0}}) {
    // A fresh copy per case, because the state's speed is written into it before the Animator is
    // given it.
    AnimatorController controller = Fighter();
    // Index 1 is swing. The two speeds multiply: 1 × 1 needs 30 frames for the 0.5 s clip, while 2
    // × 1 and 1 × 2 both need 15.
    controller.states[1].speed = c.stateSpeed;
    eng::Entity& e = scene().CreateEntity("e");
    auto& a = e.AddComponent<Animator>(controller);
    a.speed = c.animatorSpeed;
    a.Play("swing");
    int frames = 0;
    // The limit ends the loop for the frozen case, which would otherwise stay in swing forever;
    // the other cases leave long before it.
    while (a.CurrentStateName() == "swing" && frames < 120) {
      Step();
      ++frames;
    }
    if (c.framesToIdle == 0) {
      EXPECT_EQ(a.CurrentStateName(), "swing");
      // Speed 0 still shows the state's first key, posed when Play entered it.
      EXPECT_FLOAT_EQ(e.transform().localPosition().x, 10.0f);
    } else {
      EXPECT_EQ(frames, c.framesToIdle) << "speeds " << c.animatorSpeed << " × " << c.stateSpeed;
    }
    e.Destroy();
  }
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndAnUnknownOneChangesNothing) {
  // Idle is about half a second in, so the zero time checked after Play must come from entering
  // swing.
  Step(30);
  EXPECT_TRUE(animator->Play("swing"));
  EXPECT_EQ(state(), "swing");
  EXPECT_FLOAT_EQ(x(), 10.0f);
  EXPECT_DOUBLE_EQ(animator->CurrentStateTime(), 0.0);
  // An unknown name returns false and logs one line, and the state that was playing stays current.
  EXPECT_FALSE(animator->Play("fly"));
  EXPECT_EQ(state(), "swing");
  EXPECT_EQ(eng::Log::Captured().size(), 1u);
  EXPECT_TRUE(eng::Log::CapturedContains("fly"));
}

TEST_F(AnimatorTest, DisablingPausesEverythingAndEnablingResumes) {
  Step(15);
  const float at = x();
  animator->SetEnabled(false);
  // A trigger may be set while disabled, but no transition is tested until the component runs
  // again, so the state stays idle.
  animator->SetTrigger("attack");
  Step(20);
  EXPECT_FLOAT_EQ(x(), at);
  EXPECT_EQ(state(), "idle");
  animator->Play("dead");  // remembered, shown only once enabled
  EXPECT_FLOAT_EQ(x(), at);
  // Enabling applies the remembered state's pose at once; there is no Step between this line and
  // the check.
  animator->SetEnabled(true);
  EXPECT_FLOAT_EQ(x(), -5.0f);
  EXPECT_EQ(state(), "dead");
}

TEST_F(AnimatorTest, UnknownParametersAndKindsAreReportedAndIgnored) {
  // Three kinds of mistake, one log line each: an integer used as a trigger, a trigger used as an
  // integer, and a name the controller does not have. hp keeps its starting 3, and attack is not
  // set by the integer call, so the next frame stays in idle.
  animator->SetTrigger("hp");
  animator->SetInteger("attack", 2);
  animator->SetInteger("mana", 2);
  EXPECT_EQ(animator->GetInteger("hp"), 3);
  EXPECT_EQ(eng::Log::Captured().size(), 3u);
  Step();
  EXPECT_EQ(state(), "idle");
}

TEST_F(AnimatorTest, ControllerProblemsAreReportedOnceWhenItIsRead) {
  AnimatorController controller = Fighter();
  // Four problems: an unknown target, an unknown source, a trigger condition on an integer, and an
  // unknown default state. Five frames still give four lines, so they are reported on reading and
  // not per frame. The transition with the bad condition is not taken either, since the state ends
  // as idle.
  controller.AddTransition("idle", "nowhere");
  controller.AddTransition("ghost", "idle");
  controller.AddTransition("idle", "dead").WhenTrigger("hp");
  controller.defaultState = "missing";
  eng::Entity& e = scene().CreateEntity("e");
  auto& a = e.AddComponent<Animator>(controller);
  Step(5);
  EXPECT_EQ(eng::Log::Captured().size(), 4u);
  EXPECT_TRUE(eng::Log::CapturedContains("nowhere"));
  EXPECT_TRUE(eng::Log::CapturedContains("ghost"));
  EXPECT_TRUE(eng::Log::CapturedContains("missing"));
  EXPECT_EQ(a.CurrentStateName(), "idle");  // the first state stands in
}

TEST_F(AnimatorTest, StateEventsFireOncePerPass) {
  fighter->AddComponent<testing_support::Probe>("p", log);
  AnimatorController controller = Fighter();
  controller.states[0].clip.AddEvent(0.5f, "Ping");
  animator->controller = controller;
  // The component already read its first controller in the fixture; Rebind makes it start over
  // with the new one, event included.
  animator->Rebind();
  Step(140);  // 2.33 s of idle: passes at 0.5 and 1.5
  EXPECT_EQ(std::count(log.begin(), log.end(), "p.Ping"), 2);
  // 170 frames are 2.83 s, which passes the event's third moment at 2.5 s.
  Step(30);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p.Ping"), 3);
}

TEST_F(AnimatorTest, ControllerSetAfterTheComponentIsReadOnFirstUse) {
  eng::Entity& e = scene().CreateEntity("late");
  auto& a = e.AddComponent<Animator>();
  // Without a controller there is no state, and the name is empty.
  EXPECT_EQ(a.CurrentStateName(), "");
  a.controller = Fighter();
  // The first call that needs the parameters reads the controller and enters its default state, so
  // idle is current before a frame passes.
  a.SetTrigger("attack");
  EXPECT_EQ(a.CurrentStateName(), "idle");
  Step();
  EXPECT_EQ(a.CurrentStateName(), "swing");
}

// States and transitions are found by name once the controller is read; lists that grow or are replaced
// afterwards are found again, so what they hold now is what runs.
TEST_F(AnimatorTest, StatesAndTransitionsAddedAfterTheControllerWasReadRun) {
  // The controller is edited in place, after the fixture's frame has already read it and without
  // Rebind.
  animator->controller.AddState("block", Ramp("block", 7, 7, 0.0f));
  animator->controller.AddTrigger("guard");
  animator->controller.AddTransition("idle", "block").WhenTrigger("attack");  // after idle -> swing: never first
  animator->controller.AddTransition("swing", "block").WhenInt("hp", Mode::Equals, 2);
  animator->SetTrigger("attack");
  Step();
  EXPECT_EQ(state(), "swing");
  animator->SetInteger("hp", 2);
  // The swing's added transition is tested before its clip has ended, so hp = 2 leads to block
  // rather than back to idle. Any-state needs hp below 1 and stays shut.
  Step();
  EXPECT_EQ(state(), "block");
  EXPECT_FLOAT_EQ(x(), 7.0f);
  // Parameters are read with the controller: one added later is unknown until Rebind.
  animator->SetTrigger("guard");
  EXPECT_TRUE(eng::Log::CapturedContains("no trigger named \"guard\""));

  animator->controller = Fighter();
  // Removing swing moves dead from index 2 to 1. The any-state transition below must still reach
  // dead, so a target remembered by its old position would not do.
  animator->controller.states.erase(animator->controller.states.begin() + 1);  // swing
  // The current state was block, which the replaced controller does not have, so the test enters a
  // state that exists in it.
  animator->Play("idle");
  animator->SetTrigger("attack");
  Step();
  EXPECT_EQ(state(), "idle");  // its transition leads nowhere now
  animator->SetInteger("hp", 0);
  Step();
  EXPECT_EQ(state(), "dead");
}

TEST_F(AnimatorTest, TriggersAndPlayAreOfferedByName) {
  // Animation events and other callers by name use this route; the string argument carries the
  // parameter or state name.
  EXPECT_TRUE(animator->CallMethod("SetTrigger", std::string("attack")));
  EXPECT_TRUE(animator->IsTriggerSet("attack"));
  EXPECT_TRUE(animator->CallMethod("ResetTrigger", std::string("attack")));
  EXPECT_FALSE(animator->IsTriggerSet("attack"));
  EXPECT_TRUE(animator->CallMethod("Play", std::string("dead")));
  EXPECT_EQ(state(), "dead");
}

}  // namespace
