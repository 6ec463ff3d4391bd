/*
 * Checks how an audio backend is chosen and how requests are limited to playable values.
 * OpenDevice runs an opener callback: a null result leads to a recording backend and one
 * diagnostic line, while a real device is returned without a word. The AudioSystem tests then run
 * an engine to see that ticks move the backend's clock and that a backend passed in is kept.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

// Captures the log around each test so that its lines can be counted. TearDown also runs after a
// failed ASSERT, so capture never stays on for the next test.
class AudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::StartCapture(); }
  void TearDown() override { eng::Log::StopCapture(); }
};

TEST_F(AudioBackendTest, DeviceThatFailsToOpenFallsBackToSilenceWithOneLine) {
  int attempts = 0;
  std::unique_ptr<eng::AudioBackend> backend = eng::AudioBackend::OpenDevice([&](std::string& error) {
    ++attempts;
    // The opener reports its reason through this reference, and the text reappears in brackets in
    // the logged line. Left empty, it becomes "unknown error".
    error = "ALSA: no card";
    return std::unique_ptr<eng::AudioBackend>();
  });
  EXPECT_EQ(attempts, 1);
  ASSERT_NE(dynamic_cast<eng::RecordingAudioBackend*>(backend.get()), nullptr);
  ASSERT_EQ(eng::Log::Captured().size(), 1u);
  EXPECT_EQ(eng::Log::Captured()[0].channel, eng::Log::Channel::Diagnostic);
  EXPECT_EQ(eng::Log::Captured()[0].text, "no audio device (ALSA: no card); the game runs silent");
  // The silent backend still takes plays, so the game cannot tell.
  EXPECT_NE(backend->Play(eng::Synth::Build("c", eng::Synth::Silence(0.1f)), {}), eng::kNoVoice);
}

TEST_F(AudioBackendTest, FailureWithoutAReasonStillSaysWhatHappened) {
  std::unique_ptr<eng::AudioBackend> backend =
      eng::AudioBackend::OpenDevice([](std::string&) { return std::unique_ptr<eng::AudioBackend>(); });
  ASSERT_EQ(eng::Log::Captured().size(), 1u);
  EXPECT_EQ(eng::Log::Captured()[0].text, "no audio device (unknown error); the game runs silent");
}

TEST_F(AudioBackendTest, DeviceThatOpensIsUsedQuietly) {
  // The raw pointer is kept only to compare addresses. The opener hands ownership to the returned
  // unique_ptr, so it must run exactly once.
  auto* device = new eng::RecordingAudioBackend();
  std::unique_ptr<eng::AudioBackend> backend =
      eng::AudioBackend::OpenDevice([device](std::string&) { return std::unique_ptr<eng::AudioBackend>(device); });
  EXPECT_EQ(backend.get(), device);
  EXPECT_TRUE(eng::Log::Captured().empty());
}

TEST_F(AudioBackendTest, ClampsKeepRequestsPlayable) {
  EXPECT_FLOAT_EQ(eng::AudioBackend::ClampVolume(-0.5f), 0.0f);
  EXPECT_FLOAT_EQ(eng::AudioBackend::ClampVolume(1.5f), 1.0f);
  // NaN compares false with everything, so it needs a result of its own: silence for volume,
  // normal speed for pitch.
  EXPECT_FLOAT_EQ(eng::AudioBackend::ClampVolume(NAN), 0.0f);
  EXPECT_FLOAT_EQ(eng::AudioBackend::ClampPitch(0.0f), eng::AudioBackend::kMinPitch);
  EXPECT_FLOAT_EQ(eng::AudioBackend::ClampPitch(-2.0f), eng::AudioBackend::kMinPitch);
  EXPECT_FLOAT_EQ(eng::AudioBackend::ClampPitch(NAN), 1.0f);
}

class AudioSystemTest : public testing_support::EngineTest {};

TEST_F(AudioSystemTest, AdvancesTheBackendByEachFramesRealTime) {
  auto& system = engine->AddSystem(std::make_unique<eng::AudioSystem>());
  EXPECT_EQ(eng::AudioSystem::Find(), &system);
  engine->time().SetTimeScale(0.25f);
  engine->Tick(0.1);
  engine->Tick(0.05);
  // The ticks add up to 0.1 + 0.05 = 0.15 seconds of real time. With the time scale of 0.25
  // applied it would be 0.0375.
  EXPECT_NEAR(system.recording()->clock(), 0.15, 1e-6);
}

TEST_F(AudioSystemTest, KeepsTheBackendItIsGiven) {
  auto* given = new eng::RecordingAudioBackend();
  auto& system = engine->AddSystem(std::make_unique<eng::AudioSystem>(std::unique_ptr<eng::AudioBackend>(given)));
  EXPECT_EQ(&system.backend(), given);
  EXPECT_EQ(system.recording(), given);
}

}  // namespace
