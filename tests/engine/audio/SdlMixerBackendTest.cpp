/*
 * Runs the SDL_mixer backend against SDL's dummy driver and checks its voice states, channel use
 * and cache of converted clips. The fixture opens the device before each test and closes it
 * afterwards, restoring the environment variable that selects the driver. If the driver can't be
 * opened, the test is skipped and not failed. Voices are long enough that none runs out while its
 * state is being checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace {

using eng::SdlMixerBackend;
using eng::VoiceRole;
using eng::VoiceState;

// SDL's dummy driver mixes in real time without a sound card, so the mixer code runs
// on any machine. Tests here only look at states that do not depend on timing.
class SdlMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // once setenv changes the variable.
    if (const char* previous = std::getenv("SDL_AUDIODRIVER")) previousDriver = previous;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Log::StartCapture();
    std::string error;
    device = SdlMixerBackend::Open(error);
    // The skip returns from SetUp and leaves mixer null. GoogleTest then passes over the test body
    // but still runs TearDown, which copes with an empty device.
    if (!device) GTEST_SKIP() << "SDL's dummy audio driver does not open here: " << error;
    mixer = dynamic_cast<SdlMixerBackend*>(device.get());
    ASSERT_NE(mixer, nullptr);
  }
  void TearDown() override {
    // The device closes first, while the log is still captured and the dummy driver is still
    // selected.
    device.reset();
    eng::Log::StopCapture();
    if (previousDriver) {
      setenv("SDL_AUDIODRIVER", previousDriver->c_str(), 1);
    } else {
      // The variable was not set before, so it is removed; an empty value would not be the same
      // thing.
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  static eng::AudioClipRef Long(const char* name) {
    return eng::Synth::Build(name, eng::Synth::Tone(eng::Waveform::Sine, 330.0f, 5.0f, 0.2f));
  }

  std::optional<std::string> previousDriver;
  std::unique_ptr<eng::AudioBackend> device;
  // Borrowed from device, which owns the object, so it dangles as soon as device is reset.
  SdlMixerBackend* mixer = nullptr;
};

TEST_F(SdlMixerBackendTest, OpensAtTheRequestedRateWithItsChannels) {
  EXPECT_EQ(mixer->deviceFrequency(), SdlMixerBackend::kFrequency);
  EXPECT_GE(mixer->deviceChannels(), 1);
  std::string error;
  // The fixture's device is still open, and a second one is refused with a message.
  EXPECT_EQ(SdlMixerBackend::Open(error), nullptr);
  EXPECT_EQ(error, "the sound device is already open");
}

TEST_F(SdlMixerBackendTest, VoiceGoesThroughPauseResumeAndStop) {
  const eng::VoiceId voice = mixer->Play(Long("hum"), {0.5f, 1.0f, true});
  ASSERT_NE(voice, eng::kNoVoice);
  EXPECT_EQ(mixer->State(voice), VoiceState::Playing);
  mixer->SetVolume(voice, 0.1f);
  mixer->Pause(voice);
  EXPECT_EQ(mixer->State(voice), VoiceState::Paused);
  mixer->Advance(1.0);
  EXPECT_EQ(mixer->State(voice), VoiceState::Paused);
  mixer->Resume(voice);
  EXPECT_EQ(mixer->State(voice), VoiceState::Playing);
  mixer->Stop(voice);
  EXPECT_EQ(mixer->State(voice), VoiceState::Stopped);
  // Stopping a voice that has already stopped must do no harm.
  mixer->Stop(voice);
  EXPECT_EQ(mixer->Play(nullptr, {}), eng::kNoVoice);
}

TEST_F(SdlMixerBackendTest, PitchChangeKeepsTheVoiceAndItsPause) {
  const eng::VoiceId loop = mixer->Play(Long("loop"), {1.0f, 1.0f, true});
  const eng::VoiceId shot = mixer->Play(Long("shot"), {1.0f, 1.0f, false});
  mixer->Advance(0.5);
  mixer->Pause(shot);
  mixer->SetPitch(loop, 1.5f);
  // The paused voice also gets a new pitch, which must not set it playing again.
  mixer->SetPitch(shot, 0.75f);
  EXPECT_EQ(mixer->State(loop), VoiceState::Playing);
  EXPECT_EQ(mixer->State(shot), VoiceState::Paused);
  mixer->Resume(shot);
  EXPECT_EQ(mixer->State(shot), VoiceState::Playing);
  // Each clip is now held at both pitches.
  EXPECT_EQ(mixer->cachedChunkCount(), 4u);
}

TEST_F(SdlMixerBackendTest, BusyChannelsGiveWayOldestFirstButNeverTheMusic) {
  const eng::VoiceId music = mixer->Play(Long("theme"), {1.0f, 1.0f, true, VoiceRole::Music});
  const eng::AudioClipRef hit = Long("hit");
  std::vector<eng::VoiceId> effects;
  // That is 32 + 3 = 35 effects for the 31 channels left beside the music, so 35 - 31 = 4 have to
  // give way.
  for (int i = 0; i < SdlMixerBackend::kChannelCount + 3; ++i) {
    effects.push_back(mixer->Play(hit, {0.2f, 1.0f, false, VoiceRole::OneShot}));
    ASSERT_NE(effects.back(), eng::kNoVoice);
  }
  EXPECT_EQ(mixer->State(music), VoiceState::Playing);
  // 31 effect channels: the first four effects made way for the last four.
  for (std::size_t i = 0; i < effects.size(); ++i) {
    EXPECT_EQ(mixer->State(effects[i]), i < 4 ? VoiceState::Stopped : VoiceState::Playing) << i;
  }
  // A new tune replaces the old one on the music channel.
  const eng::VoiceId next = mixer->Play(Long("boss theme"), {1.0f, 1.0f, true, VoiceRole::Music});
  EXPECT_EQ(mixer->State(music), VoiceState::Stopped);
  EXPECT_EQ(mixer->State(next), VoiceState::Playing);
  mixer->StopAll();
  EXPECT_EQ(mixer->State(next), VoiceState::Stopped);
}

TEST_F(SdlMixerBackendTest, CacheStaysBoundedWhilePitchesVary) {
  const eng::AudioClipRef clip = eng::Synth::Build("blip", eng::Synth::Tone(eng::Waveform::Square, 880.0f, 0.01f));
  for (int i = 0; i < 300; ++i) {
    // The pitch runs from 0.5 to 2.99 in 250 steps and then starts over, so far more variants are
    // asked for than the cache may keep. Stopping each voice leaves its converted clip free to be
    // dropped.
    const eng::VoiceId voice = mixer->Play(clip, {0.1f, 0.5f + 0.01f * static_cast<float>(i % 250), false});
    mixer->Stop(voice);
  }
  EXPECT_LE(mixer->cachedChunkCount(), SdlMixerBackend::kMaxCachedChunks);
}

TEST_F(SdlMixerBackendTest, OpenDeviceUsesTheMixerWhenItOpens) {
  // Only one device can be open at a time, so the fixture's own goes first. From here on mixer
  // must not be used.
  device.reset();
  std::unique_ptr<eng::AudioBackend> opened = eng::AudioBackend::OpenDevice();
  EXPECT_NE(dynamic_cast<SdlMixerBackend*>(opened.get()), nullptr);
  EXPECT_TRUE(eng::Log::Captured().empty());
}

}  // namespace
