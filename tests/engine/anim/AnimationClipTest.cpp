/*
 * Pins down how an animation clip turns a time into values and events. The tests sample a clip
 * directly onto entities of the fixture's scene, or ask it for local times and due events, so no
 * player component or running clock is involved. Most cases are tables whose failure message names
 * the time or mode that broke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using eng::AnimationClip;
using eng::Color;
using eng::WrapMode;
using testing_support::SameRotation;
using testing_support::TintProbe;
using testing_support::VecNear;

class AnimationClipTest : public testing_support::EngineTest {};

TEST_F(AnimationClipTest, KeysInterpolateLinearlyAndHoldOutsideTheirRange) {
  AnimationClip clip("move");
  // The first key is at 1 s, not 0, so the case at 0 s shows that its value holds backwards. At 3
  // s, halfway between the last two keys, y is 3.
  clip.AddLocalPosition("", {{1.0f, {0, 0, 0}}, {2.0f, {10, 0, -4}}, {4.0f, {10, 6, -4}}});
  EXPECT_FLOAT_EQ(clip.length, 4.0f);
  eng::Entity& e = scene().CreateEntity("e");
  struct Case {
    float time;
    glm::vec3 expected;
  };
  for (const Case& c : std::vector<Case>{{0.0f, {0, 0, 0}},
                                         {1.0f, {0, 0, 0}},
                                         {1.5f, {5, 0, -2}},
                                         {2.0f, {10, 0, -4}},
                                         {3.0f, {10, 3, -4}},
                                         {4.0f, {10, 6, -4}},
                                         {9.0f, {10, 6, -4}}}) {
    clip.Sample(e, c.time);
    EXPECT_TRUE(VecNear(e.transform().localPosition(), c.expected)) << "at " << c.time;
  }
}

TEST_F(AnimationClipTest, KeysGivenOutOfOrderAreSortedAndTwoKeysAtOneTimeMakeAStep) {
  AnimationClip clip("jump");
  // The two keys at 0.5 must keep their given order when sorted: the first ends the flat stretch
  // at 1, the second begins the climb from 2 to 3.
  clip.AddLocalScale("", {{1.0f, {3, 3, 3}}, {0.0f, {1, 1, 1}}, {0.5f, {1, 1, 1}}, {0.5f, {2, 2, 2}}});
  eng::Entity& e = scene().CreateEntity("e");
  clip.Sample(e, 0.25f);
  EXPECT_TRUE(VecNear(e.transform().localScale(), {1, 1, 1}));
  // Exactly on the step the later of the two keys wins.
  clip.Sample(e, 0.5f);
  EXPECT_TRUE(VecNear(e.transform().localScale(), {2, 2, 2}));
  clip.Sample(e, 0.75f);
  EXPECT_TRUE(VecNear(e.transform().localScale(), {2.5f, 2.5f, 2.5f}));
}

TEST_F(AnimationClipTest, EulerAnglesInterpolatePerAxisWithoutTakingTheShortWay) {
  AnimationClip clip("spin");
  // As rotations 0 and 360 degrees are equal, so blending the rotations would leave the entity
  // still. Blending the angles gives 90 degrees at a quarter of the time.
  clip.AddLocalEulerAngles("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 360, 0}}});
  eng::Entity& e = scene().CreateEntity("e");
  for (float t : {0.25f, 0.5f, 0.75f}) {
    clip.Sample(e, t);
    EXPECT_TRUE(SameRotation(e.transform().localRotation(), eng::Transform::FromEuler({0, 360 * t, 0}), 1e-5f))
        << "at " << t;
  }
}

TEST_F(AnimationClipTest, PlayTimeWrapsByMode) {
  AnimationClip clip("c");
  // The clip has no keys, so the length is set by hand.
  clip.length = 2.0f;
  struct Case {
    WrapMode wrap;
    double playTime;
    float expected;
  };
  // Loop takes the remainder: 4.25 becomes 0.25. PingPong repeats every 4 s and runs backwards in
  // the second half, so 2.5 becomes 4 - 2.5 = 1.5, and 6.0 is the turning point at 2.0 again.
  for (const Case& c : std::vector<Case>{{WrapMode::Once, 0.5, 0.5f},
                                         {WrapMode::Once, 2.5, 2.0f},
                                         {WrapMode::Once, -1.0, 0.0f},
                                         {WrapMode::ClampForever, 7.0, 2.0f},
                                         {WrapMode::Loop, 2.5, 0.5f},
                                         {WrapMode::Loop, 4.25, 0.25f},
                                         {WrapMode::PingPong, 1.5, 1.5f},
                                         {WrapMode::PingPong, 2.5, 1.5f},
                                         {WrapMode::PingPong, 3.5, 0.5f},
                                         {WrapMode::PingPong, 4.5, 0.5f},
                                         {WrapMode::PingPong, 6.0, 2.0f}}) {
    EXPECT_NEAR(clip.LocalTime(c.playTime, c.wrap), c.expected, 1e-5f)
        << "mode " << static_cast<int>(c.wrap) << " at " << c.playTime;
  }
}

TEST_F(AnimationClipTest, AZeroLengthClipNeverWraps) {
  AnimationClip clip("still", WrapMode::Loop);
  clip.AddLocalPosition("", {{0.0f, {1, 2, 3}}});
  EXPECT_FLOAT_EQ(clip.LocalTime(5.0, WrapMode::Loop), 0.0f);
  std::vector<eng::AnimationEvent> due;
  clip.AddEvent(0.0f, "Ping");
  // A looping clip of no length could pass its event without end in this range; it has to come out
  // exactly once.
  clip.CollectEvents(0.0, 100.0, true, WrapMode::Loop, due);
  EXPECT_EQ(due.size(), 1u);
}

TEST_F(AnimationClipTest, RelativePathsReachDescendantsAndMissingOnesAreSkipped) {
  eng::Entity& root = scene().CreateEntity("root");
  eng::Entity& arm = scene().CreateEntity("arm", &root);
  eng::Entity& hand = scene().CreateEntity("hand", &arm);
  eng::Entity& stray = scene().CreateEntity("hand");  // same name, not below root
  AnimationClip clip("wave");
  // The empty path means the sampled entity itself; the others lead down from it, one child name
  // per step.
  clip.AddLocalPosition("", {{0.0f, {1, 0, 0}}})
      .AddLocalPosition("arm/hand", {{0.0f, {0, 0, 2}}})
      .AddLocalPosition("hand", {{0.0f, {9, 9, 9}}})  // not a direct child: nothing there
      .AddLocalPosition("arm/missing", {{0.0f, {9, 9, 9}}});
  clip.Sample(root, 0.0f);
  EXPECT_TRUE(VecNear(root.transform().localPosition(), {1, 0, 0}));
  EXPECT_TRUE(VecNear(hand.transform().localPosition(), {0, 0, 2}));
  EXPECT_TRUE(VecNear(arm.transform().localPosition(), {0, 0, 0}));
  // A lookup by name across the whole scene would have moved this one.
  EXPECT_TRUE(VecNear(stray.transform().localPosition(), {0, 0, 0}));
}

TEST_F(AnimationClipTest, ActiveKeysStepAndReachInactiveChildren) {
  eng::Entity& root = scene().CreateEntity("root");
  eng::Entity& flash = scene().CreateEntity("flash", &root);
  flash.SetActive(false);
  AnimationClip clip("blink");
  // No key covers the time before 0.2, and the first key's value is expected there too. Values
  // switch at a key and are never blended, so 0.59 is still true.
  clip.AddActive("flash", {{0.2f, true}, {0.6f, false}});
  struct Case {
    float time;
    bool active;
  };
  for (const Case& c : std::vector<Case>{{0.0f, true}, {0.4f, true}, {0.59f, true}, {0.6f, false}, {3.0f, false}}) {
    // Starts from the opposite state, so a case passes only if Sample really writes the value. It
    // also makes Sample find the child while it is inactive.
    flash.SetActive(!c.active);
    clip.Sample(root, c.time);
    EXPECT_EQ(flash.activeSelf(), c.active) << "at " << c.time;
  }
}

TEST_F(AnimationClipTest, ColourGoesThroughTheFirstTintableComponent) {
  eng::Entity& root = scene().CreateEntity("root");
  eng::Entity& label = scene().CreateEntity("label", &root);
  // Placed ahead of the probes so that the search has to pass over a component that takes no
  // colour.
  label.AddComponent<testing_support::Mute>();
  auto& first = label.AddComponent<TintProbe>();
  auto& second = label.AddComponent<TintProbe>();
  AnimationClip clip("fade");
  clip.AddColor("label", {{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 0}}});
  clip.Sample(root, 0.25f);
  // A quarter of the way, red has fallen from 1 to 0.75, blue has risen to 0.25 and alpha has
  // fallen to 0.75.
  EXPECT_TRUE(testing_support::SameColor(first.color, {0.75f, 0, 0.25f, 0.75f}));
  EXPECT_EQ(second.color, Color::White());
}

TEST_F(AnimationClipTest, ColourTrackOnAnEntityWithoutTintableDoesNothing) {
  eng::Entity& root = scene().CreateEntity("root");
  root.AddComponent<testing_support::Mute>();
  AnimationClip clip("fade");
  clip.AddColor("", {{0.0f, Color::Black()}});
  clip.Sample(root, 0.0f);  // must not crash
  // The track must not add a component to carry the colour either.
  EXPECT_EQ(root.componentCount(), 1u);
}

// Reduces events to their method names, in order, so that a failed comparison prints readable
// lists.
std::vector<std::string> Methods(const std::vector<eng::AnimationEvent>& events) {
  std::vector<std::string> names;
  names.reserve(events.size());
  for (const auto& e : events) names.push_back(e.method);
  return names;
}

TEST_F(AnimationClipTest, EventsArePassedOncePerPassInOrder) {
  AnimationClip clip("c");
  // Added out of order on purpose: the results must follow time, not the order of adding.
  clip.AddEvent(1.0f, "End").AddEvent(0.0f, "Begin").AddEvent(0.5f, "Middle");
  // The cases below count on a pass of 1 s, which here comes from the latest event, as the clip
  // has no keys.
  ASSERT_FLOAT_EQ(clip.length, 1.0f);
  using Names = std::vector<std::string>;
  struct Case {
    WrapMode wrap;
    double from;
    double to;
    // Whether an event exactly at from counts. Leaving it out lets one range follow another
    // without giving the event on their border twice.
    bool includeFrom;
    Names expected;
  };
  // In the long Loop case Middle falls at 0.5, 1.5 and 2.5, with End and Begin together at 1 and
  // 2. In PingPong the clip turns at 1 and at 2, so each turn gives just one of them. Once and
  // ClampForever give nothing more after the end.
  for (const Case& c : std::vector<Case>{
           {WrapMode::Once, 0.0, 0.3, true, {"Begin"}},
           {WrapMode::Once, 0.0, 0.3, false, {}},
           {WrapMode::Once, 0.3, 5.0, false, {"Middle", "End"}},
           {WrapMode::Once, 5.0, 6.0, false, {}},
           {WrapMode::ClampForever, 0.5, 9.0, false, {"End"}},
           // The end of one pass before the start of the next.
           {WrapMode::Loop, 0.3, 2.6, false, {"Middle", "End", "Begin", "Middle", "End", "Begin", "Middle"}},
           {WrapMode::Loop, 0.5, 0.9, false, {}},
           // Middle forward and back; End and Begin once at each turn.
           {WrapMode::PingPong, 0.3, 2.6, false, {"Middle", "End", "Middle", "Begin", "Middle"}},
       }) {
    // A fresh list for each case, so that no events carry over.
    std::vector<eng::AnimationEvent> due;
    clip.CollectEvents(c.from, c.to, c.includeFrom, c.wrap, due);
    EXPECT_EQ(Methods(due), c.expected) << "mode " << static_cast<int>(c.wrap) << " " << c.from << ".." << c.to;
  }
}

TEST_F(AnimationClipTest, EventsKeepTheirArgument) {
  AnimationClip clip("c");
  // Both events share one time, so the checks below also expect them in the order they were added.
  clip.AddEvent(0.1f, "Count", 7).AddEvent(0.1f, "Say", std::string("hi"));
  std::vector<eng::AnimationEvent> due;
  clip.CollectEvents(0.0, 1.0, true, WrapMode::Once, due);
  // Stops the test here if the count is wrong, before the list is indexed.
  ASSERT_EQ(due.size(), 2u);
  // std::get throws if the argument holds another type, so this checks the type as well as the
  // value.
  EXPECT_EQ(std::get<int>(due[0].arg), 7);
  EXPECT_EQ(std::get<std::string>(due[1].arg), "hi");
}

}  // namespace
