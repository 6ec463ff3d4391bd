/*
 * Drives an Animation component through frames of a running engine and checks the pose, playing
 * state and log lines that result. Most clips move local x from 0 to 10 in one second, so x
 * doubles as a clock: a frame is a sixtieth of a second, and 30 frames at normal speed give x = 5.
 * The fixture supplies an entity with a once-only and a looping clip; a test calls Play, then Step
 * to let time pass. Later tests cover clip events, which call component methods by name, and a
 * default clip that starts by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using eng::Animation;
using eng::AnimationClip;
using eng::WrapMode;
using testing_support::Probe;
using testing_support::VecNear;

// x runs 0 → 10 over one second.
AnimationClip Slide(const std::string& name, WrapMode wrap = WrapMode::Once) {
  AnimationClip clip(name, wrap);
  clip.AddLocalPosition("", {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}});
  return clip;
}

int CountOf(const std::vector<std::string>& log, const std::string& line) {
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

class AnimationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mover = &scene().CreateEntity("mover");
    animation = &mover->AddComponent<Animation>();
    // Tests decide when a clip starts, so automatic play is off here; the default-clip tests build
    // components of their own and leave it alone.
    animation->playAutomatically = false;
    animation->AddClip(Slide("slide"));
    animation->AddClip(Slide("loop", WrapMode::Loop));
    Step();
  }
  float x() const { return mover->transform().localPosition().x; }

  eng::Entity* mover = nullptr;
  Animation* animation = nullptr;
  std::vector<std::string> log;  // outlives the engine, which is torn down after the test body
};

TEST_F(AnimationTest, PlayPosesAtOnceAndAdvancesWithScaledTime) {
  // Moved away from 0 so that the check after Play proves the first key was applied at once,
  // before a frame has passed.
  mover->transform().SetLocalPosition({5, 0, 0});
  ASSERT_TRUE(animation->Play("slide"));
  EXPECT_FLOAT_EQ(x(), 0.0f);
  EXPECT_TRUE(animation->IsPlaying("slide"));
  EXPECT_TRUE(animation->isPlaying());
  Step(30);
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
  // Half speed for the next 30 frames adds 0.25 s to the 0.5 s already played: 0.75 s gives x =
  // 7.5.
  engine->time().SetTimeScale(0.5f);
  Step(30);
  EXPECT_NEAR(x(), 7.5f, 1e-3f);
}

TEST_F(AnimationTest, OnceStopsAtTheEndHoldingTheLastFrame) {
  animation->Play("slide");
  // 70 frames are about 1.17 s, past the end of the one-second clip; the pose must stay at the
  // last key and not overshoot.
  Step(70);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_FALSE(animation->IsPlaying("slide"));
  EXPECT_FLOAT_EQ(x(), 10.0f);
  // Nothing samples any more: a script may move it freely.
  mover->transform().SetLocalPosition({3, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(x(), 3.0f);
}

TEST_F(AnimationTest, LoopStartsOverAndClampForeverKeepsPlaying) {
  animation->Play("loop");
  Step(75);  // 1.25 s
  // One full pass is dropped: 1.25 s wraps to 0.25 s, so x = 2.5.
  EXPECT_NEAR(x(), 2.5f, 1e-3f);
  EXPECT_TRUE(animation->IsPlaying("loop"));

  animation->AddClip(Slide("hold", WrapMode::ClampForever));
  animation->Play("hold");
  // 1.5 s into a one-second clip: the pose is held like that of a Once clip, but the clip still
  // counts as playing.
  Step(90);
  EXPECT_FLOAT_EQ(x(), 10.0f);
  EXPECT_TRUE(animation->IsPlaying("hold"));
}

TEST_F(AnimationTest, ReplayRestartsFromTheStartAndPlayingAnotherStopsTheFirst) {
  animation->Play("loop");
  Step(30);
  // The clip is at 0.5 s here. Playing it again rewinds both pose and time immediately, with no
  // Step in between.
  animation->Play("loop");
  EXPECT_FLOAT_EQ(x(), 0.0f);
  EXPECT_DOUBLE_EQ(animation->GetTime("loop"), 0.0);
  animation->Play("slide");
  EXPECT_FALSE(animation->IsPlaying("loop"));
  EXPECT_TRUE(animation->IsPlaying("slide"));
}

TEST_F(AnimationTest, StopByNameOnlyStopsThatClipAndLeavesThePose) {
  animation->Play("slide");
  Step(30);
  // Naming a clip that is not the one playing has no effect on the current clip.
  animation->Stop("loop");
  EXPECT_TRUE(animation->IsPlaying("slide"));
  animation->Stop("slide");
  EXPECT_FALSE(animation->isPlaying());
  const float stoppedAt = x();
  Step(10);
  EXPECT_FLOAT_EQ(x(), stoppedAt);
  animation->Play("slide");
  Step(30);
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, UnknownClipLogsOneDiagnosticAndChangesNothing) {
  animation->Play("loop");
  Step(30);
  const float before = x();
  // Emptied just before the failing call, so that the count of one below belongs to that call
  // alone.
  eng::Log::ClearCaptured();
  EXPECT_FALSE(animation->Play("nope"));
  ASSERT_EQ(eng::Log::Captured().size(), 1u);
  EXPECT_EQ(eng::Log::Captured()[0].channel, eng::Log::Channel::Diagnostic);
  EXPECT_TRUE(eng::Log::CapturedContains("nope"));
  EXPECT_TRUE(animation->IsPlaying("loop"));
  EXPECT_FLOAT_EQ(x(), before);
}

TEST_F(AnimationTest, SpeedScalesPerClipAndZeroFreezes) {
  struct Case {
    float speed;
    float expectedX;
  };
  // In 30 frames speed 2 covers the full second (x = 10) and 0.5 covers a quarter (x = 2.5). Zero
  // follows the case that ended at 10, so x = 0 shows that Play still poses the first key. The
  // negative speed must stay last, because the check after the loop reads what it was stored as.
  for (const Case& c : std::vector<Case>{{2.0f, 10.0f}, {0.0f, 0.0f}, {0.5f, 2.5f}, {-1.0f, 0.0f}}) {
    animation->SetSpeed("slide", c.speed);
    animation->Play("slide");
    Step(30);
    EXPECT_NEAR(x(), c.expectedX, 1e-3f) << "speed " << c.speed;
  }
  // The -1 given last reads back as 0, so a negative speed is clamped and a clip does not run
  // backwards. The other clip keeps its default of 1.
  EXPECT_FLOAT_EQ(animation->GetSpeed("slide"), 0.0f);
  EXPECT_FLOAT_EQ(animation->GetSpeed("loop"), 1.0f);
}

TEST_F(AnimationTest, TimeScaleZeroAndADisabledComponentHoldTheClip) {
  animation->Play("loop");
  Step(15);
  const float at = x();
  engine->time().SetTimeScale(0.0f);
  // Held for 20 frames here and 20 more while disabled. The clip has played 15 frames before and
  // plays 15 after, so it ends at 0.5 s and x = 5; counting the held frames would give a different
  // x.
  Step(20);
  EXPECT_FLOAT_EQ(x(), at);
  engine->time().SetTimeScale(1.0f);
  animation->SetEnabled(false);
  Step(20);
  EXPECT_FLOAT_EQ(x(), at);
  animation->SetEnabled(true);
  Step(15);
  EXPECT_NEAR(x(), 5.0f, 1e-3f);
}

TEST_F(AnimationTest, EventsReachTheEntitysComponentsOncePerPass) {
  mover->AddComponent<Probe>("p", log);
  AnimationClip clip("beat", WrapMode::Loop);
  // No keys give this clip a duration, so its length is set by hand; the loop wraps at that
  // length.
  clip.length = 1.0f;
  clip.AddEvent(0.0f, "Ping").AddEvent(0.5f, "Count", 3);
  animation->AddClip(clip);
  animation->Play("beat");
  Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"p.Ping"}));
  // 170 frames in all. Ping falls due at 0, 1 and 2 s, Count at 0.5, 1.5 and 2.5 s, so both have
  // fired three times.
  Step(169);  // to 2.83 s: the passes starting at 1 s and 2 s
  EXPECT_EQ(CountOf(log, "p.Ping"), 3);
  EXPECT_EQ(CountOf(log, "p.Count(3)"), 3);
}

TEST_F(AnimationTest, EventOnAOnceClipFiresOnceAndMayStartTheNextClip) {
  mover->AddComponent<Probe>("p", log);
  AnimationClip intro = Slide("intro");
  // Both events sit on the very end of the clip, where it also stops. Ping reaches the probe,
  // while Play is a method the Animation itself offers by name, so the clip can hand over to the
  // next one.
  intro.AddEvent(1.0f, "Ping").AddEvent(1.0f, "Play", std::string("loop"));
  animation->AddClip(intro);
  animation->Play("intro");
  Step(90);
  EXPECT_EQ(CountOf(log, "p.Ping"), 1);
  EXPECT_TRUE(animation->IsPlaying("loop"));
  // The loop took over at about 1 s and is around its middle by 1.5 s; a value of 10 would mean
  // that the intro's last frame was still being held.
  EXPECT_LT(x(), 10.0f);
}

TEST_F(AnimationTest, AnEventThatStopsPlaybackSkipsTheRestOfTheFrame) {
  mover->AddComponent<Probe>("p", log);
  AnimationClip clip("c");
  clip.length = 1.0f;
  // Both events are due at the same moment and run in the order they were added. Stop ends
  // playback from inside that run, so the Ping behind it must be dropped.
  clip.AddEvent(0.1f, "Stop").AddEvent(0.1f, "Ping");
  animation->AddClip(clip);
  animation->Play("c");
  Step(10);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(CountOf(log, "p.Ping"), 0);
}

TEST_F(AnimationTest, DefaultClipPlaysWhenATemplateIsEnabledAndAgainAfterReactivation) {
  eng::Template recipe{"popper", [](eng::Entity& root) {
                         auto& a = root.AddComponent<Animation>();
                         // The default clip is named before it exists on the component; it starts
                         // when the built entity is enabled, so it is playing as soon as
                         // Instantiate returns.
                         a.clip = "pop";
                         a.AddClip(Slide("pop"));
                       }};
  eng::Entity* e = engine->Instantiate(recipe, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  auto* a = e->GetComponent<Animation>();
  EXPECT_TRUE(a->IsPlaying("pop"));
  Step(70);
  EXPECT_FALSE(a->isPlaying());
  // The clip has ended at x = 10. Switching the entity off and on starts the default clip anew,
  // which puts x back to 0 without a frame passing.
  e->SetActive(false);
  e->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("pop"));
  EXPECT_FLOAT_EQ(e->transform().localPosition().x, 0.0f);
}

TEST_F(AnimationTest, DefaultClipAddedAfterTheComponentStillPlaysAndAMissingOneIsReported) {
  eng::Entity& e = scene().CreateEntity("late");
  auto& late = e.AddComponent<Animation>();
  late.clip = "slide";
  // The component is already enabled here, so adding the clip that matches the default name is
  // what starts it.
  late.AddClip(Slide("slide"));
  EXPECT_TRUE(late.IsPlaying("slide"));

  eng::Entity& f = scene().CreateEntity("missing");
  auto& missing = f.AddComponent<Animation>();
  missing.clip = "ghost";
  eng::Log::ClearCaptured();
  // Several frames, to show that the missing clip is reported once and not again on each frame.
  Step(3);
  EXPECT_FALSE(missing.isPlaying());
  EXPECT_EQ(eng::Log::Captured().size(), 1u);
  EXPECT_TRUE(eng::Log::CapturedContains("ghost"));
}

TEST_F(AnimationTest, PlayIsOfferedByName) {
  // The same named calls that clip events use: the string argument carries the clip name, and true
  // means the method was found.
  EXPECT_TRUE(animation->CallMethod("Play", std::string("loop")));
  EXPECT_TRUE(animation->IsPlaying("loop"));
  EXPECT_TRUE(animation->CallMethod("Stop"));
  EXPECT_FALSE(animation->isPlaying());
}

}  // namespace
