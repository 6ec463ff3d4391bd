/*
 * Checks the clock in two settings: eng::Time alone, fed with chosen frame lengths, and the
 * engine's own clock, advanced in fixed steps of 1/60 s. Both cover scaled time, which slows or
 * freezes, next to unscaled time, which keeps running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(TimeTest, FrameTimeIsUnscaledTimesScaleAndEngineTimeSumsScaledFrames) {
  struct Frame {
    double unscaled;
    float scale;
    float delta;
    double time;
    double unscaledTime;
  };
  const std::vector<Frame> frames = {
      {0.02, 1.0f, 0.02f, 0.02, 0.02}, {0.02, 0.5f, 0.01f, 0.03, 0.04}, {0.1, 2.0f, 0.2f, 0.23, 0.14},
      {0.05, 0.0f, 0.0f, 0.23, 0.19},  {0.05, -3.0f, 0.0f, 0.23, 0.24},  // a negative scale freezes
      {0.25, 1.0f, 0.25f, 0.48, 0.49},
  };
  eng::Time time;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    SCOPED_TRACE("frame " + std::to_string(i));
    // The scale goes in before BeginFrame so that it applies to that frame. In the second row 0.02
    // s at scale 0.5 gives a delta of 0.01, taking scaled time to 0.03 and unscaled time to 0.04.
    time.SetTimeScale(f.scale);
    time.BeginFrame(f.unscaled);
    EXPECT_EQ(time.frameCount(), static_cast<std::int64_t>(i));
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), static_cast<float>(f.unscaled));
    EXPECT_FLOAT_EQ(time.deltaTime(), f.delta);
    EXPECT_NEAR(time.time(), f.time, 1e-9);
    EXPECT_NEAR(time.unscaledTime(), f.unscaledTime, 1e-9);
  }
  EXPECT_EQ(time.timeScale(), 1.0f);
}

class EngineTimeTest : public testing_support::EngineTest {
 protected:
  std::vector<std::string> log;
};

TEST_F(EngineTimeTest, UpdatesSeeTheFixedStepScaledAndTheClockAdvancesPerTick) {
  auto& probe = scene().CreateEntity("p").AddComponent<testing_support::Probe>("p", log);
  std::vector<float> deltas;
  probe.onUpdate = [&] { deltas.push_back(engine->time().deltaTime()); };
  Step(60);
  EXPECT_NEAR(engine->time().time(), 1.0, 1e-9);
  EXPECT_EQ(engine->time().frameCount(), 59);  // the first frame is frame 0
  engine->time().SetTimeScale(0.0f);
  Step(10);
  EXPECT_NEAR(engine->time().time(), 1.0, 1e-9);
  // The ten frozen frames still count here: 60 + 10 frames make 70 / 60 s.
  EXPECT_NEAR(engine->time().unscaledTime(), 70.0 / 60.0, 1e-9);
  EXPECT_EQ(engine->time().frameCount(), 69);
  ASSERT_EQ(deltas.size(), 70u);  // a frozen clock still runs frames
  EXPECT_FLOAT_EQ(deltas.front(), 1.0f / 60.0f);
  EXPECT_EQ(deltas.back(), 0.0f);
  engine->time().SetTimeScale(3.0f);
  Step();
  EXPECT_FLOAT_EQ(deltas.back(), 3.0f / 60.0f);
  // One frame at scale 3 adds 3 / 60 = 0.05 s to the 1.0 s held during the freeze.
  EXPECT_NEAR(engine->time().time(), 1.05, 1e-9);
}

}  // namespace
