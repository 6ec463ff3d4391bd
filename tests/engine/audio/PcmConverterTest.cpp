/*
 * Checks the conversion of float clips to 16-bit device samples: how many come out, their values
 * and how they spread over the channels. Short hand-written clips make each expected sample easy
 * to work out, while a one-second tone covers the lengths.
 */
#include <gtest/gtest.h>

#include "engine/audio/PcmConverter.h"
#include "engine/audio/Synth.h"

namespace {

using eng::PcmConverter;

TEST(PcmConverterTest, FrameCountFollowsPitchAndDeviceRate) {
  const eng::AudioClipRef clip = eng::Synth::Build("c", eng::Synth::Tone(eng::Waveform::Sine, 440.0f, 1.0f));
  struct Case {
    float pitch;
    int rate, channels;
    std::size_t samples;
  };
  // The count is 44100 / pitch * rate / 44100 * channels. For the last case that is 44100 / 1.5 =
  // 29400 frames, times two channels, 58800.
  const Case cases[] = {
      {1.0f, 44100, 1, 44100}, {2.0f, 44100, 1, 22050}, {0.5f, 44100, 1, 88200},
      {1.0f, 48000, 2, 96000}, {1.0f, 22050, 1, 22050}, {1.5f, 44100, 2, 58800},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PcmConverter::Convert(*clip, c.pitch, c.rate, c.channels).size(), c.samples)
        << c.pitch << " " << c.rate << " " << c.channels;
  }
  EXPECT_TRUE(PcmConverter::Convert(*clip, 1.0f, 44100, 0).empty());
  EXPECT_TRUE(PcmConverter::Convert(*clip, 0.0f, 44100, 1).empty());
}

TEST(PcmConverterTest, SamplesScaleToSixteenBitsAndFillEveryChannel) {
  // Full scale is 32767 on both sides, and 0.5 gives 16383.5, which rounds up to 16384. Each value
  // appears twice in a row because the channels are interleaved.
  const eng::AudioClip clip("c", {0.0f, 1.0f, -1.0f, 0.5f});
  EXPECT_EQ(PcmConverter::Convert(clip, 1.0f, eng::AudioClip::kSampleRate, 2),
            (std::vector<std::int16_t>{0, 0, 32767, 32767, -32767, -32767, 16384, 16384}));
}

TEST(PcmConverterTest, DoublePitchKeepsEveryOtherSampleAndHalfPitchInterpolates) {
  const eng::AudioClip clip("c", {0.0f, 0.5f, 1.0f, 0.5f});
  EXPECT_EQ(PcmConverter::Convert(clip, 2.0f, eng::AudioClip::kSampleRate, 1), (std::vector<std::int16_t>{0, 32767}));
  const std::vector<std::int16_t> slow = PcmConverter::Convert(clip, 0.5f, eng::AudioClip::kSampleRate, 1);
  ASSERT_EQ(slow.size(), 8u);
  // 0.25 * 32767 is 8191.75, rounded to 8192.
  EXPECT_EQ(slow[1], 8192);  // half way between 0 and 0.5
  EXPECT_EQ(slow[4], 32767);
}

TEST(PcmConverterTest, FrameAtMapsClipTimeToTheResampledBuffer) {
  EXPECT_EQ(PcmConverter::FrameAt(0.5, 1.0f, 44100), 22050u);
  EXPECT_EQ(PcmConverter::FrameAt(0.5, 2.0f, 44100), 11025u);
  EXPECT_EQ(PcmConverter::FrameAt(0.5, 1.0f, 48000), 24000u);
  // A time before the start of the clip maps to its first frame.
  EXPECT_EQ(PcmConverter::FrameAt(-1.0, 1.0f, 44100), 0u);
}

}  // namespace
