/*
 * Checks that a loop of note layers renders to the right length, pitch and level. Each test fills
 * a MusicLoop with instruments and their notes, renders it and compares the samples with positions
 * worked out from the tempo. The probe helpers measure the rendered signal, so the tests hold
 * whatever steps the loop takes to produce it.
 */
#include <gtest/gtest.h>

#include "engine/audio/MusicLoop.h"
#include "tests/engine/audio/SignalProbe.h"

namespace {

using audio_test::MeasuredHz;
using audio_test::Peak;
using audio_test::Rms;
using audio_test::SamplesIn;
using eng::MusicLayer;
using eng::MusicLoop;
using eng::Note;

// No attack or release, so the notes' edges show exactly where they fall.
eng::Instrument Plain(eng::Waveform waveform, float gain) { return {waveform, {0.0f, 0.0f, 1.0f, 0.0f}, gain}; }

TEST(MusicLoopTest, LengthIsTheLongestLayerTimesTheRepeatsAtTheTempo) {
  MusicLoop loop;
  loop.bpm = 90.0f;
  loop.repeats = 3;
  // At four beats this layer outlasts the next one, which has two, so it sets the pass: 2.667 s is
  // 117600 samples, and three repeats make 352800.
  loop.layers.push_back({Plain(eng::Waveform::Square, 0.3f), {Note::Midi(40, 2.0f), Note::Midi(43, 2.0f)}});
  loop.layers.push_back({Plain(eng::Waveform::Triangle, 0.3f), {Note::Midi(64, 1.0f), Note::Rest(1.0f)}});
  // 4 beats at 90 bpm: 2.667 s a pass.
  EXPECT_NEAR(loop.PassSeconds(), 4.0f * 60.0f / 90.0f, 1e-5f);
  EXPECT_EQ(loop.Render().size(), 3 * SamplesIn(4.0 * 60.0 / 90.0));
  EXPECT_EQ(loop.Build("theme")->name(), "theme");
}

TEST(MusicLoopTest, NotesSoundAtTheirPitchOnTheBeatGrid) {
  MusicLoop loop;
  loop.bpm = 120.0f;  // half a second a beat
  loop.layers.push_back({Plain(eng::Waveform::Sine, 0.5f),
                         {Note::Rest(1.0f), Note::Midi(69, 1.0f), Note::Hz(220.0f, 0.5f), Note::Rest(0.5f)}});
  const eng::Synth::Samples out = loop.Render();
  const std::size_t beat = SamplesIn(0.5);
  EXPECT_EQ(Peak({out.begin(), out.begin() + static_cast<std::ptrdiff_t>(beat)}), 0.0f);
  EXPECT_NEAR(MeasuredHz(out, beat, 2 * beat), 440.0, 1.0);
  EXPECT_NEAR(MeasuredHz(out, 2 * beat, 2 * beat + beat / 2), 220.0, 1.0);
  EXPECT_EQ(Rms(out, 2 * beat + beat / 2, out.size()), 0.0f);
  // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, so a gain that is dropped or
  // applied twice shows here.
  EXPECT_NEAR(Rms(out, beat, 2 * beat), 0.5f / std::sqrt(2.0f), 0.01f);
}

TEST(MusicLoopTest, RepeatsAreIdenticalAndTrailingRestsKeepTheirTime) {
  MusicLoop loop;
  loop.bpm = 150.0f;
  loop.repeats = 2;
  // The notes end after 1.5 beats and the rest carries the pass on to 3, which is 1.2 s or 52920
  // samples at 150 bpm.
  loop.layers.push_back({{}, {Note::Midi(60, 1.0f), Note::Midi(67, 0.5f), Note::Rest(1.5f)}});
  const eng::Synth::Samples out = loop.Render();
  const std::size_t pass = out.size() / 2;
  ASSERT_EQ(pass, SamplesIn(3.0 * 60.0 / 150.0));
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(pass),
                         out.begin() + static_cast<std::ptrdiff_t>(pass)));
}

TEST(MusicLoopTest, LoudBassAndLeadMixWithinRange) {
  MusicLoop loop;
  loop.layers.push_back({Plain(eng::Waveform::Square, 0.9f), {Note::Midi(36, 4.0f)}});
  loop.layers.push_back({Plain(eng::Waveform::Saw, 0.9f), {Note::Midi(72, 1.0f, 1.0f), Note::Midi(76, 2.0f)}});
  const eng::Synth::Samples out = loop.Render();
  // Tempo and repeats are left at their defaults, which must turn four beats into 2 s.
  EXPECT_EQ(out.size(), SamplesIn(2.0));
  EXPECT_LE(Peak(out), 1.0f);
  // The lead stops after three beats; the bass plays on alone, untouched.
  EXPECT_NEAR(Peak({out.end() - static_cast<std::ptrdiff_t>(SamplesIn(0.4)), out.end()}), 0.9f, 1e-6f);
}

TEST(MusicLoopTest, DegenerateLoopsRenderNothing) {
  MusicLoop empty;
  EXPECT_TRUE(empty.Render().empty());
  MusicLoop frozen;
  // A tempo of zero would make a beat infinitely long, so it has to give an empty result and not a
  // huge buffer.
  frozen.bpm = 0.0f;
  frozen.layers.push_back({{}, {Note::Midi(60, 4.0f)}});
  EXPECT_TRUE(frozen.Render().empty());
  MusicLoop none;
  none.repeats = 0;
  none.layers.push_back({{}, {Note::Midi(60, 4.0f)}});
  EXPECT_TRUE(none.Render().empty());
}

}  // namespace
