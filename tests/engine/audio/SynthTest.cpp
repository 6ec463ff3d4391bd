/*
 * Checks the synthesizer from single waveforms up to finished clips: lengths, frequencies, wave
 * shapes, noise, mixing and limiting. Tones, sweeps and the operations on samples are static and
 * depend only on their arguments. Noise needs a Synth object, because it draws on a seeded stream
 * that moves on with each call. Most expectations are measured from the samples with the probe
 * helpers, within tolerances suited to the signal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/audio/PcmConverter.h"
#include "engine/audio/Synth.h"
#include "tests/engine/audio/SignalProbe.h"

namespace {

using audio_test::MeasuredHz;
using audio_test::Peak;
using audio_test::Rms;
using audio_test::SamplesIn;
using eng::Synth;
using eng::Waveform;

TEST(SynthTest, EverySegmentHasRateTimesDurationSamples) {
  eng::Synth synth(7);
  struct Case {
    const char* what;
    Synth::Samples samples;
    std::size_t expected;
  };
  // Lengths are rounded to whole samples: 1/60 s * 44100 is 735 even though the float is not
  // exact. Zero and negative durations give an empty segment.
  const Case cases[] = {
      {"sine 1 s", Synth::Tone(Waveform::Sine, 440.0f, 1.0f), 44100},
      {"square 0.25 s", Synth::Tone(Waveform::Square, 200.0f, 0.25f), 11025},
      {"saw 1/60 s rounds to the nearest sample", Synth::Tone(Waveform::Saw, 200.0f, 1.0f / 60.0f), 735},
      {"sweep 0.3 s", Synth::Sweep(Waveform::Triangle, 100.0f, 900.0f, 0.3f), 13230},
      {"pink noise 0.1 s", synth.Noise(eng::NoiseColor::Pink, 0.1f), 4410},
      {"silence 2 s", Synth::Silence(2.0f), 88200},
      {"zero length", Synth::Tone(Waveform::Sine, 440.0f, 0.0f), 0},
      {"negative length", synth.Noise(eng::NoiseColor::White, -1.0f), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.samples.size(), c.expected) << c.what;
  EXPECT_DOUBLE_EQ(Synth::Build("one second", Synth::Silence(1.0f))->lengthSeconds(), 1.0);
}

TEST(SynthTest, SineZeroCrossingsMatchItsFrequency) {
  for (float hz : {55.0f, 440.0f, 1234.5f, 5000.0f}) {
    const Synth::Samples sine = Synth::Tone(Waveform::Sine, hz, 0.5f);
    // The tolerance is 0.2 percent of the frequency, from 0.11 Hz at 55 Hz to 10 Hz at 5000 Hz.
    EXPECT_NEAR(MeasuredHz(sine, 0, sine.size()), hz, hz * 0.002) << hz << " Hz";
  }
}

TEST(SynthTest, WaveformsStartAtZeroAndReachTheirShapeAtAQuarterCycle) {
  // 441 Hz at 44100 Hz is exactly 100 samples a cycle.
  struct Case {
    Waveform waveform;
    float atStart, atQuarter, atHalfPlusQuarter;
  };
  // The square is the exception to starting at zero, as it is high from its first sample. The saw
  // is at 0.5 after a quarter and at -0.5 after three quarters, so its jump lies between the two.
  const Case cases[] = {
      {Waveform::Sine, 0.0f, 1.0f, -1.0f},
      {Waveform::Square, 1.0f, 1.0f, -1.0f},
      {Waveform::Triangle, 0.0f, 1.0f, -1.0f},
      {Waveform::Saw, 0.0f, 0.5f, -0.5f},
  };
  for (const Case& c : cases) {
    // The amplitude of 0.5 halves every expected value, which also shows that the gain reaches
    // each waveform. With 100 samples a cycle, samples 25 and 75 are the quarter points.
    const Synth::Samples wave = Synth::Tone(c.waveform, 441.0f, 0.01f, 0.5f);
    SCOPED_TRACE(static_cast<int>(c.waveform));
    EXPECT_NEAR(wave[0], 0.5f * c.atStart, 1e-4f);
    EXPECT_NEAR(wave[25], 0.5f * c.atQuarter, 1e-3f);
    EXPECT_NEAR(wave[75], 0.5f * c.atHalfPlusQuarter, 1e-3f);
    EXPECT_LE(Peak(wave), 0.5f + 1e-5f);
  }
}

TEST(SynthTest, SweepsStartAndEndAtTheirFrequenciesAndFollowTheirCurve) {
  struct Case {
    eng::SweepCurve curve;
    float fromHz, toHz, midHz;
  };
  // The linear sweep passes the plain average halfway, (200 + 1800) / 2 = 1000. The exponential
  // ones pass sqrt(200 * 1800) = 600 and sqrt(1600 * 100) = 400.
  const Case cases[] = {
      {eng::SweepCurve::Linear, 200.0f, 1800.0f, 1000.0f},
      {eng::SweepCurve::Exponential, 200.0f, 1800.0f, 600.0f},  // the geometric mean
      {eng::SweepCurve::Exponential, 1600.0f, 100.0f, 400.0f},
  };
  // 882 samples, which is about two cycles at 100 Hz, the lowest frequency measured. A much
  // shorter window might not hold the two crossings that MeasuredHz needs.
  const std::size_t window = SamplesIn(0.02);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.midHz);
    // Long enough that a short window barely sees the frequency move.
    const Synth::Samples sweep = Synth::Sweep(Waveform::Sine, c.fromHz, c.toHz, 8.0f, c.curve);
    const std::size_t middle = sweep.size() / 2;
    EXPECT_NEAR(MeasuredHz(sweep, 0, window), c.fromHz, c.fromHz * 0.03);
    EXPECT_NEAR(MeasuredHz(sweep, sweep.size() - window, sweep.size()), c.toHz, c.toHz * 0.03);
    EXPECT_NEAR(MeasuredHz(sweep, middle - window / 2, middle + window / 2), c.midHz, c.midHz * 0.03);
  }
}

TEST(SynthTest, NoiseRepeatsForASeedAndDiffersBetweenSeeds) {
  eng::Synth a(3);
  eng::Synth b(3);
  eng::Synth c(4);
  const Synth::Samples first = a.Noise(eng::NoiseColor::White, 0.05f);
  // Equal seeds must give equal samples, so a sound effect built from noise comes out the same on
  // each run.
  EXPECT_EQ(first, b.Noise(eng::NoiseColor::White, 0.05f));
  EXPECT_NE(first, c.Noise(eng::NoiseColor::White, 0.05f));
  // The stream moves on: the next burst is a different one.
  EXPECT_NE(first, a.Noise(eng::NoiseColor::White, 0.05f));
}

TEST(SynthTest, PinkNoiseStaysInRangeAndIsDarkerThanWhite) {
  eng::Synth synth(11);
  const Synth::Samples white = synth.Noise(eng::NoiseColor::White, 1.0f);
  const Synth::Samples pink = synth.Noise(eng::NoiseColor::Pink, 1.0f);
  EXPECT_LE(Peak(pink), 1.0f);
  EXPECT_GT(Rms(pink, 0, pink.size()), 0.05f);
  // Neighbouring samples of low-heavy noise differ far less, relative to its level.
  auto roughness = [](const Synth::Samples& s) {
    // One step fewer than there are samples, so the input must not be empty.
    Synth::Samples steps(s.size() - 1);
    for (std::size_t i = 1; i < s.size(); ++i) steps[i - 1] = s[i] - s[i - 1];
    // Dividing by the level makes the figure independent of loudness. White noise comes to about
    // 1.41, as its samples are unrelated, so pink has to stay below roughly 0.85.
    return Rms(steps, 0, steps.size()) / Rms(s, 0, s.size());
  };
  EXPECT_LT(roughness(pink), 0.6f * roughness(white));
}

TEST(SynthTest, MixingLoudLayersNeverLeavesTheSampleRange) {
  eng::Synth synth(5);
  // The layers differ in length, and the mix takes the longest, 0.5 s. The sine is boosted
  // fourfold so that the plain sum goes far beyond the range.
  const Synth::Samples mixed = Synth::Mix(
      {Synth::Tone(Waveform::Square, 110.0f, 0.5f), Synth::Tone(Waveform::Saw, 220.0f, 0.5f),
       synth.Noise(eng::NoiseColor::White, 0.3f), Synth::Gain(Synth::Tone(Waveform::Sine, 330.0f, 0.5f), 4.0f)});
  EXPECT_EQ(mixed.size(), SamplesIn(0.5));
  EXPECT_LE(Peak(mixed), 1.0f);
  // Conversion to 16 bits keeps every loud sample's sign: nothing wraps around.
  const eng::AudioClipRef clip = Synth::Build("loud", mixed);
  // At pitch 1, the clip's own rate and one channel, there is one output value per sample, so both
  // can share an index.
  const std::vector<std::int16_t> pcm = eng::PcmConverter::Convert(*clip, 1.0f, eng::AudioClip::kSampleRate, 1);
  for (std::size_t i = 0; i < mixed.size(); ++i) {
    // Quiet samples are left out because those near zero can round to 0, which has no sign to
    // compare.
    if (std::fabs(mixed[i]) > 0.5f) {
      ASSERT_EQ(pcm[i] > 0, mixed[i] > 0.0f) << i;
    }
  }
}

TEST(SynthTest, SoftClipLeavesQuietSamplesAloneAndBendsLoudOnesMonotonically) {
  const Synth::Samples in{0.0f, 0.3f, -0.85f, 0.9f, 0.95f, 1.2f, 3.0f, 50.0f, -50.0f};
  const Synth::Samples out = Synth::SoftClip(in);
  // Samples up to 0.9 in size pass through unchanged, whatever their sign.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[i], in[i]);
  // Above 0.9 the curve flattens but keeps rising: 0.95 lands between 0.9 and 0.95, and 1.2 and
  // 3.0 follow in order, so loud peaks keep their shape.
  EXPECT_GT(out[4], 0.9f);
  EXPECT_LT(out[4], 0.95f);
  EXPECT_LT(out[4], out[5]);
  EXPECT_LT(out[5], out[6]);
  // Equality is allowed because the result for 50 may round to exactly 1 as a float.
  EXPECT_LE(out[7], 1.0f);
  EXPECT_FLOAT_EQ(out[8], -out[7]);
}

TEST(SynthTest, ConcatAndRepeatJoinSegmentsInOrder) {
  const Synth::Samples a{0.1f, 0.2f};
  const Synth::Samples b{0.3f};
  EXPECT_EQ(Synth::Concat({a, b, a}), (Synth::Samples{0.1f, 0.2f, 0.3f, 0.1f, 0.2f}));
  EXPECT_EQ(Synth::Repeat(a, 3), (Synth::Samples{0.1f, 0.2f, 0.1f, 0.2f, 0.1f, 0.2f}));
  EXPECT_TRUE(Synth::Repeat(a, 0).empty());
  EXPECT_TRUE(Synth::Repeat(a, -2).empty());
}

TEST(SynthTest, MidiNotesAreEqualTempered) {
  EXPECT_FLOAT_EQ(Synth::MidiToHz(69.0f), 440.0f);
  // Note 60 is nine semitones below 69, and 440 * 2^(-9/12) is 261.626. Note 81 is twelve above,
  // one octave, which doubles the frequency.
  EXPECT_NEAR(Synth::MidiToHz(60.0f), 261.626f, 0.001f);
  EXPECT_NEAR(Synth::MidiToHz(81.0f), 880.0f, 0.001f);
}

TEST(SynthTest, BuiltClipsKeepTheirNameAndLimitTheirSamples) {
  const eng::AudioClipRef clip = Synth::Build("hit", {0.5f, 2.0f, -3.0f, NAN});
  EXPECT_EQ(clip->name(), "hit");
  // Out-of-range samples are cut to 1 or -1 and NaN becomes 0. A NaN left in place would fail this
  // comparison, as it is not equal even to itself.
  EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f}));
}

}  // namespace
