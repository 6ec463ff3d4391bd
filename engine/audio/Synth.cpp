/*
 * Generates sound as vectors of float samples and hands the result to AudioClip. Tone is a Sweep
 * whose two ends are equal; Sweep advances a phase counted in cycles, and WaveAt turns that phase
 * into a sample. Noise draws from random_, so unlike the other generators its output depends on
 * the calls made before it. The shaping steps take a vector by value and return it, so a caller
 * can move one buffer through several of them. Mix ends in SoftClip, while Gain and Concat put no
 * limit on the level.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// One cycle of each waveform, `phase` in 0..1, every one starting at 0 and rising.
float WaveAt(Waveform waveform, double phase) {
  const float p = static_cast<float>(phase);
  switch (waveform) {
    case Waveform::Sine:
      return std::sin(kTwoPi * p);
    case Waveform::Square:
      return p < 0.5f ? 1.0f : -1.0f;
    // Three straight pieces that meet: both formulas give 1 at phase 0.25 and -1 at 0.75, and the
    // last climbs back to 0 at 1.
    case Waveform::Triangle:
      if (p < 0.25f) return 4.0f * p;
      if (p < 0.75f) return 2.0f - 4.0f * p;
      return 4.0f * p - 4.0f;
    case Waveform::Saw:
      return p < 0.5f ? 2.0f * p : 2.0f * p - 2.0f;
  }
  return 0.0f;
}

// Paul Kellet's filter: white noise in, noise falling 3 dB per octave out.
class PinkFilter {
 public:
  float Next(float white) {
    b_[0] = 0.99886f * b_[0] + white * 0.0555179f;
    b_[1] = 0.99332f * b_[1] + white * 0.0750759f;
    b_[2] = 0.96900f * b_[2] + white * 0.1538520f;
    b_[3] = 0.86650f * b_[3] + white * 0.3104856f;
    b_[4] = 0.55000f * b_[4] + white * 0.5329522f;
    b_[5] = -0.7616f * b_[5] - white * 0.0168980f;
    const float pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362f;
    // Stored after the sum, so this white sample is added one call later.
    b_[6] = white * 0.115926f;
    return pink * kToUnit;
  }

 private:
  // Brings the filter's gain of about 9 back to roughly -1..1.
  static constexpr float kToUnit = 0.11f;
  float b_[7] = {};
};

// Frequency at `t` of `duration` seconds into a sweep.
double SweepHz(double fromHz, double toHz, double t, double duration, SweepCurve curve) {
  const double f = duration > 0.0 ? t / duration : 0.0;
  // Equal ratios need both ends above zero; otherwise the sweep is linear. Halfway from 220 to 880
  // Hz this gives 440, where the linear formula gives 550.
  if (curve == SweepCurve::Exponential && fromHz > 0.0 && toHz > 0.0) return fromHz * std::pow(toHz / fromHz, f);
  return fromHz + (toHz - fromHz) * f;
}

}  // namespace

Synth::Synth(std::uint64_t seed) : random_(seed) {}

int Synth::SampleCount(float seconds) {
  // The negated test also turns NaN into 0 samples.
  if (!(seconds > 0.0f)) return 0;
  return static_cast<int>(std::lround(static_cast<double>(seconds) * AudioClip::kSampleRate));
}

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
float Synth::MidiToHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

Synth::Samples Synth::Silence(float seconds) { return Samples(SampleCount(seconds), 0.0f); }

Synth::Samples Synth::Tone(Waveform waveform, float hz, float seconds, float amplitude) {
  return Sweep(waveform, hz, hz, seconds, SweepCurve::Linear, amplitude);
}

Synth::Samples Synth::Sweep(Waveform waveform, float fromHz, float toHz, float seconds, SweepCurve curve,
                            float amplitude) {
  Samples out(SampleCount(seconds));
  const double rate = AudioClip::kSampleRate;
  // The phase is the running sum of the frequency, so a changing pitch never jumps.
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = amplitude * WaveAt(waveform, phase);
    const double hz = SweepHz(fromHz, toHz, static_cast<double>(i) / rate, seconds, curve);
    // A negative frequency counts as 0 and holds the phase still instead of running it backwards.
    phase += std::max(0.0, hz) / rate;
    // Keeps just the fraction of a cycle, which WaveAt expects, and stops a long sound from losing
    // precision.
    phase -= std::floor(phase);
  }
  return out;
}

Synth::Samples Synth::Noise(NoiseColor color, float seconds, float amplitude) {
  Samples out(SampleCount(seconds));
  PinkFilter pink;
  for (float& s : out) {
    const float white = random_.Range(-1.0f, 1.0f);
    // Both colours use one random draw per sample, so they advance the stream equally. Pink peaks
    // can pass 1 and are clamped before the amplitude applies.
    s = amplitude * (color == NoiseColor::Pink ? std::clamp(pink.Next(white), -1.0f, 1.0f) : white);
  }
  return out;
}

Synth::Samples Synth::Enveloped(Samples samples, const Envelope& envelope) {
  envelope.ApplyTo(samples, AudioClip::kSampleRate);
  return samples;
}

Synth::Samples Synth::Gain(Samples samples, float gain) {
  for (float& s : samples) s *= gain;
  return samples;
}

Synth::Samples Synth::Mix(const std::vector<Samples>& layers) {
  std::size_t length = 0;
  for (const Samples& layer : layers) length = std::max(length, layer.size());
  Samples sum(length, 0.0f);
  for (const Samples& layer : layers) {
    for (std::size_t i = 0; i < layer.size(); ++i) sum[i] += layer[i];
  }
  return SoftClip(std::move(sum));
}

Synth::Samples Synth::Concat(const std::vector<Samples>& segments) {
  Samples joined;
  for (const Samples& segment : segments) joined.insert(joined.end(), segment.begin(), segment.end());
  return joined;
}

Synth::Samples Synth::Repeat(const Samples& segment, int times) {
  Samples repeated;
  // A negative count must become 0 before the cast, or it would turn into a huge size to reserve.
  repeated.reserve(segment.size() * static_cast<std::size_t>(std::max(times, 0)));
  for (int i = 0; i < times; ++i) repeated.insert(repeated.end(), segment.begin(), segment.end());
  return repeated;
}

Synth::Samples Synth::SoftClip(Samples samples) {
  // With the knee at 0.9 the headroom is 0.1, so a sample of 1.0 becomes 0.9 + 0.1 * tanh(1),
  // about 0.976.
  constexpr float headroom = 1.0f - kSoftClipKnee;
  for (float& s : samples) {
    const float magnitude = std::fabs(s);
    if (magnitude <= kSoftClipKnee) continue;
    // tanh meets the straight line with the same slope at the knee and levels off at 1.
    const float bent = kSoftClipKnee + headroom * std::tanh((magnitude - kSoftClipKnee) / headroom);
    s = std::copysign(bent, s);
  }
  return samples;
}

AudioClipRef Synth::Build(std::string name, Samples samples) {
  return AudioClip::Make(std::move(name), std::move(samples));
}

}  // namespace eng
