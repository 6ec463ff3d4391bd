/*
 * Schedules named calls on Probe components with Invoke and checks the frame in which they run,
 * their order, and what cancels them. Time moves in fixed steps of 1/60 s, so a delay turns into a
 * frame number that can be worked out by hand. Probes write to one shared `log`, which records the
 * order of calls across components. Many delays, such as 0.09 s, fall between two frames on
 * purpose, so rounding cannot affect tests that are about something else.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineFixture.h"

namespace {

using testing_support::Probe;
using Lines = std::vector<std::string>;

class SchedulerTest : public testing_support::EngineTest {
 protected:
  // The label doubles as the entity's name and as the prefix of the Probe's log lines.
  Probe& MakeProbe(const std::string& label, eng::Entity* parent = nullptr) {
    return scene().CreateEntity(label, parent).AddComponent<Probe>(label, log);
  }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  // Steps frame by frame until `line` is logged; the frame number (1 = first Tick), or -1.
  int FrameWhenLogged(const std::string& line, int maxFrames) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      Step();
      // frameCount() is 0 during the first frame, hence the + 1. The result counts from the start
      // of the engine, not from this call, while `maxFrames` limits just the frames stepped here.
      // The line must not be in the log beforehand, or the first frame would match.
      if (Logged(line)) return static_cast<int>(engine->time().frameCount()) + 1;
    }
    return -1;
  }

  Lines log;
};

// `expectedFrame` counts from the engine's first Tick and so includes the frames before
// scheduling: after 15 frames, a delay of 0.25 s is another 15 frames, which gives 30.
struct DueCase {
  int scheduledAfterFrame;  // Ticks already run when the call is scheduled
  float delay;
  float timeScale;
  int expectedFrame;
};

// GoogleTest finds this function through the type's namespace and uses it to describe the
// parameter when a case fails.
void PrintTo(const DueCase& c, std::ostream* out) {
  *out << "Invoke(" << c.delay << " s) after frame " << c.scheduledAfterFrame << " at time scale " << c.timeScale
       << ", due in frame " << c.expectedFrame;
}

class SchedulerDueFrameTest : public SchedulerTest, public ::testing::WithParamInterface<DueCase> {};

// A call due at exactly t runs in the frame whose time reaches t: float delays and
// a clock summed from 1/60 s frames must not push it into the frame after.
TEST_P(SchedulerDueFrameTest, CallRunsInTheFrameWhoseTimeReachesItsDueTime) {
  const DueCase& c = GetParam();
  Probe& probe = MakeProbe("p");
  // The scale is in force before the earlier frames run, so they are scaled too.
  engine->time().SetTimeScale(c.timeScale);
  Step(c.scheduledAfterFrame);
  probe.Invoke("Ping", c.delay);
  // The five extra frames let a late call report the frame it really ran in, where a tight limit
  // would give just -1.
  EXPECT_EQ(FrameWhenLogged("p.Ping", c.expectedFrame + 5), c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, SchedulerDueFrameTest,
                         ::testing::Values(DueCase{0, 0.5f, 1.0f, 30}, DueCase{0, 0.1f, 1.0f, 6},
                                           DueCase{0, 0.25f, 1.0f, 15}, DueCase{0, 1.5f, 1.0f, 90},
                                           DueCase{0, 1.0f / 60.0f, 1.0f, 1}, DueCase{15, 0.25f, 1.0f, 30},
                                           DueCase{7, 1.0f, 1.0f, 67}, DueCase{0, 30.0f, 1.0f, 1800},
                                           // just past a boundary: not a frame early
                                           DueCase{0, 0.5001f, 1.0f, 31}, DueCase{0, 0.51f, 1.0f, 31},
                                           // no delay, or a negative one: the next frame
                                           DueCase{0, 0.0f, 1.0f, 1}, DueCase{4, -2.0f, 1.0f, 5},
                                           // scaled time
                                           DueCase{0, 0.1f, 2.0f, 3}, DueCase{0, 0.1f, 0.5f, 12},
                                           DueCase{0, 1.0f, 0.25f, 240}));

// 0.09 s is 5.4 frames and runs in frame 6; 0.19 s is 11.4 frames and runs in frame 12. The two
// calls with equal name and delay stay separate, and IsInvoking stays true until the last one has
// run.
TEST_F(SchedulerTest, SeveralPendingCallsOfOneNameAllRun) {
  Probe& a = MakeProbe("a");
  a.Invoke("Ping", 0.09f);
  a.Invoke("Ping", 0.19f);
  a.Invoke("Ping", 0.09f);
  EXPECT_TRUE(a.IsInvoking("Ping"));
  Step(6);
  EXPECT_EQ(log, (Lines{"a.Ping", "a.Ping"}));
  EXPECT_TRUE(a.IsInvoking("Ping"));
  Step(6);
  EXPECT_EQ(log, (Lines{"a.Ping", "a.Ping", "a.Ping"}));
  EXPECT_FALSE(a.IsInvoking("Ping"));
}

TEST_F(SchedulerTest, CallsRunInDueOrderThenSchedulingOrder) {
  Probe& a = MakeProbe("a");
  Probe& b = MakeProbe("b");
  Probe& c = MakeProbe("c");
  Probe& d = MakeProbe("d");
  // Scheduled first but due last: 0.51 s is 30.6 frames, and the 0.505 s call below is 30.3. Both
  // fall in frame 31, where due time decides the order.
  c.Invoke("Ping", 0.51f);
  a.Invoke("Count", 0.505f);
  a.Invoke("Ping", 0.5f);
  b.Invoke("Ping", 0.25f);
  b.Invoke("Count", 0.5f);
  a.Invoke("Say", 0.5f);
  // After 15 frames the clock stands at 0.25 s, so another 0.25 s makes the next call due at 0.5
  // s, level with calls scheduled at the start. The tie is settled by scheduling order.
  Step(15);
  EXPECT_EQ(log, (Lines{"b.Ping"}));
  // Due at 0.5 like the three above, but scheduled after them.
  d.Invoke("Ping", 0.25f);
  // Frames 16 to 29, in which nothing is due; the single Step after them is frame 30, at 0.5 s.
  Step(14);
  EXPECT_EQ(log, (Lines{"b.Ping"}));
  Step();
  EXPECT_EQ(log, (Lines{"b.Ping", "a.Ping", "b.Count(0)", "a.Say()", "d.Ping"}));
  Step();
  // Both due within frame 31; the earlier due time runs first.
  EXPECT_EQ(log, (Lines{"b.Ping", "a.Ping", "b.Count(0)", "a.Say()", "d.Ping", "a.Count(0)", "c.Ping"}));
}

// The call needs six moving frames. Three run before the freeze and two after it without effect,
// and the third after it completes the six; the 600 frozen frames count for nothing.
TEST_F(SchedulerTest, FrozenTimeScaleHoldsPendingCallsUntilTimeMovesAgain) {
  Probe& a = MakeProbe("a");
  a.Invoke("Ping", 0.09f);
  Step(3);
  engine->time().SetTimeScale(0.0f);
  Step(600);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(a.IsInvoking("Ping"));
  engine->time().SetTimeScale(1.0f);
  Step(2);
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_EQ(log, (Lines{"a.Ping"}));
}

// `apply` is called with `off` true to deactivate and with false to undo it, so one test body
// serves the three ways of being inactive.
struct InactivityCase {
  const char* what;
  std::function<void(eng::Entity& parent, Probe& probe, bool off)> apply;
};

// Turning a component or its entity off does not cancel or hold its delayed calls.
TEST_F(SchedulerTest, PendingCallsSurviveDeactivationAndStillRunOnTime) {
  const std::vector<InactivityCase> cases = {
      {"entity deactivated", [](eng::Entity&, Probe& p, bool off) { p.entity().SetActive(!off); }},
      {"parent deactivated", [](eng::Entity& parent, Probe&, bool off) { parent.SetActive(!off); }},
      {"component disabled", [](eng::Entity&, Probe& p, bool off) { p.SetEnabled(!off); }},
  };
  for (const InactivityCase& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    eng::Entity& parent = scene().CreateEntity("parent");
    Probe& probe = MakeProbe("p", &parent);
    probe.Invoke("Ping", 0.09f);
    probe.Invoke("Count", 0.19f);
    // One frame passes before the deactivation and five after it, so "Ping" comes due in frame 6
    // while the probe is off. "Count" comes due in frame 12, after it is back on.
    Step();
    c.apply(parent, probe, true);
    EXPECT_TRUE(probe.IsInvoking("Ping"));
    Step(5);
    EXPECT_EQ(log, (Lines{"p.OnDisable", "p.Ping"}));
    c.apply(parent, probe, false);
    EXPECT_TRUE(probe.IsInvoking("Count"));
    Step(6);
    EXPECT_EQ(log, (Lines{"p.OnDisable", "p.Ping", "p.Count(0)"}));
    // Takes the child probe along, so the next case can reuse the same names. The teardown lines
    // this logs are dropped by the clear at the top of the loop.
    parent.Destroy();
    Step();
  }
}

TEST_F(SchedulerTest, PendingCallsDieWithTheirComponent) {
  eng::Entity& doomedParent = scene().CreateEntity("doomed");
  Probe& a = MakeProbe("a", &doomedParent);
  Probe& b = MakeProbe("b");
  a.Invoke("Ping", 0.09f);
  a.Invoke("Count", 0.19f);
  b.Invoke("Ping", 0.09f);
  doomedParent.Destroy();  // takes the child, and its component, with it
  Step();
  // Three calls were scheduled. The two on `a` went with its parent's destruction, and b.Ping is
  // the one left.
  EXPECT_EQ(engine->scheduler().PendingCount(), 1u);
  Step(20);
  EXPECT_EQ(log, (Lines{"a.OnDisable", "a.OnDestroy", "b.Ping"}));
}

// A call scheduled during dispatch with no delay has to wait for the next frame; if it joined the
// dispatch in progress, that frame would not end. One frame and then four more give five lines.
TEST_F(SchedulerTest, CallReschedulingItselfWithNoDelayRunsOncePerFrame) {
  Probe& a = MakeProbe("a");
  a.onPing = [&a] { a.Invoke("Ping", 0.0f); };
  a.Invoke("Ping", 0.0f);
  Step();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(a.IsInvoking("Ping"));
  Step(4);
  EXPECT_EQ(log.size(), 5u);
}

// `whenAPings` runs inside the callback of a's first "Ping", while other calls due in that frame
// are still waiting.
struct CancelCase {
  const char* what;
  std::function<void(Probe& a, Probe& b)> whenAPings;
  Lines expected;
};

TEST_F(SchedulerTest, CancellingInsideACallbackStopsCallsDueInTheSameDispatch) {
  const std::vector<CancelCase> cases = {
      {"another component's calls by name",
       [](Probe&, Probe& b) { b.CancelInvoke("Ping"); },
       {"a.Ping", "a.Ping", "a.Say()", "b.Count(0)"}},
      {"all of its own calls", [](Probe& a, Probe&) { a.CancelInvoke(); }, {"a.Ping", "b.Ping", "b.Count(0)"}},
      {"its own calls of the running name",
       [](Probe& a, Probe&) { a.CancelInvoke("Ping"); },
       {"a.Ping", "b.Ping", "a.Say()", "b.Count(0)"}},
      {"cancel, then schedule anew",
       [](Probe& a, Probe&) {
         // Cancelling removes a's second "Ping" and its "Say" but not the call scheduled after it.
         // That new "Count" runs one frame later, behind b.Count, which still belonged to the
         // current dispatch.
         a.CancelInvoke();
         a.Invoke("Count", 0.0f);
       },
       {"a.Ping", "b.Ping", "b.Count(0)", "a.Count(0)"}},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    bool first = true;
    a.onPing = [&] {
      // `a` pings twice where its own calls are not cancelled; the action is tied to the first
      // ping.
      if (!first) return;
      first = false;
      c.whenAPings(a, b);
    };
    // 0.04 s is 2.4 frames, so the five calls fall due together in frame 3 and run in the order
    // scheduled here. With nothing cancelled, that would be a.Ping, b.Ping, a.Ping, a.Say(),
    // b.Count(0).
    a.Invoke("Ping", 0.04f);
    b.Invoke("Ping", 0.04f);
    a.Invoke("Ping", 0.04f);
    a.Invoke("Say", 0.04f);
    b.Invoke("Count", 0.04f);
    Step(3);
    Step(2);  // one frame later, for a call scheduled anew
    EXPECT_EQ(log, c.expected);
    a.entity().Destroy();
    b.entity().Destroy();
    Step();
  }
}

TEST_F(SchedulerTest, CancelInvokeByNameLeavesOtherNamesAndOtherComponents) {
  Probe& a = MakeProbe("a");
  Probe& b = MakeProbe("b");
  a.Invoke("Ping", 0.09f);
  a.Invoke("Ping", 0.19f);
  a.Invoke("Count", 0.09f);
  b.Invoke("Ping", 0.09f);
  // Removes both pending "Ping" calls of `a`, those for frames 6 and 12, which is why 12 frames
  // are stepped before the log is checked.
  a.CancelInvoke("Ping");
  EXPECT_FALSE(a.IsInvoking("Ping"));
  EXPECT_TRUE(a.IsInvoking("Count"));
  EXPECT_TRUE(b.IsInvoking("Ping"));
  Step(12);
  EXPECT_EQ(log, (Lines{"a.Count(0)", "b.Ping"}));

  a.Invoke("Ping", 0.09f);
  a.Invoke("Say", 0.09f);
  // Without a name, the component's calls are cancelled whatever they are called.
  a.CancelInvoke();
  EXPECT_FALSE(a.IsInvoking("Ping"));
  EXPECT_FALSE(a.IsInvoking("Say"));
  Step(12);
  EXPECT_EQ(log, (Lines{"a.Count(0)", "b.Ping"}));
}

TEST_F(SchedulerTest, InvokingAnUnknownNameWritesADiagnosticAndSchedulesNothing) {
  Probe& a = MakeProbe("a");
  auto& mute = scene().CreateEntity("mute").AddComponent<testing_support::Mute>();
  // "Ping" is a name Probe accepts and Mute does not, so the second pair shows that names are
  // looked up per component type.
  const std::vector<std::pair<eng::Component*, std::string>> cases = {{&a, "Explode"}, {&mute, "Ping"}};
  for (const auto& [component, name] : cases) {
    SCOPED_TRACE(name);
    eng::Log::ClearCaptured();
    component->Invoke(name, 0.0f);
    ASSERT_EQ(eng::Log::Captured().size(), 1u);
    EXPECT_EQ(eng::Log::Captured()[0].channel, eng::Log::Channel::Diagnostic);
    EXPECT_NE(eng::Log::Captured()[0].text.find("\"" + name + "\""), std::string::npos);
    // The message has to name the class as well as the call, since the same name can be valid on
    // another component.
    EXPECT_NE(eng::Log::Captured()[0].text.find(component->ClassName()), std::string::npos);
    EXPECT_FALSE(component->IsInvoking(name));
  }
  EXPECT_EQ(engine->scheduler().PendingCount(), 0u);
  Step(3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
