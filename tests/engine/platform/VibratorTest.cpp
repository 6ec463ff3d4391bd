/*
 * Checks that the recording vibrator keeps durations in call order along with the engine's frame,
 * and goes on recording once the engine is gone.
 */
#include <gtest/gtest.h>

#include "engine/platform/Vibrator.h"
#include "tests/support/EngineFixture.h"

namespace {

class VibratorTest : public testing_support::EngineTest {};

TEST_F(VibratorTest, TheRecordKeepsEachDurationWithItsFrameAndCanBeCleared) {
  eng::RecordingVibrator record;
  record.Vibrate(250);
  Step(3);
  record.Vibrate(1500);
  ASSERT_EQ(record.recorded().size(), 2u);
  EXPECT_EQ(record.Durations(), (std::vector<long long>{250, 1500}));
  // Compares a difference, so the frame on which the test starts does not matter.
  EXPECT_EQ(record.recorded()[1].frame - record.recorded()[0].frame, 3);
  record.Clear();
  EXPECT_TRUE(record.recorded().empty());
}

TEST_F(VibratorTest, WithoutAnEngineTheRecordStillKeepsTheDuration) {
  // Released before the recorder is used, so there is no engine to ask for a frame.
  engine.reset();
  eng::RecordingVibrator record;
  record.Vibrate(40);
  EXPECT_EQ(record.Durations(), std::vector<long long>{40});
  eng::NullVibrator().Vibrate(40);  // does nothing, and does not fail
}

}  // namespace
