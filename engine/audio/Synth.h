#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"
#include "engine/core/Random.h"

namespace eng {

enum class Waveform { Sine, Square, Triangle, Saw };
enum class SweepCurve { Linear, Exponential };
enum class NoiseColor { White, Pink };

// Builds the game's sounds from code, at AudioClip::kSampleRate. Segments are plain
// sample vectors that are shaped, mixed and joined before Build turns them into a clip.
// Every waveform starts at phase 0. Noise comes from the synth's own seeded stream, so
// the same seed gives the same clips on every run and never disturbs the engine's streams.
class Synth {
 public:
  using Samples = std::vector<float>;

  explicit Synth(std::uint64_t seed = 1);

  static int SampleCount(float seconds);
  static float MidiToHz(float midiNote);

  static Samples Silence(float seconds);
  static Samples Tone(Waveform waveform, float hz, float seconds, float amplitude = 1.0f);
  // The frequency moves from `fromHz` to `toHz` over the sound; an exponential sweep
  // changes by equal ratios in equal times (equal musical intervals).
  static Samples Sweep(Waveform waveform, float fromHz, float toHz, float seconds,
                       SweepCurve curve = SweepCurve::Linear, float amplitude = 1.0f);
  Samples Noise(NoiseColor color, float seconds, float amplitude = 1.0f);

  static Samples Enveloped(Samples samples, const Envelope& envelope);
  static Samples Gain(Samples samples, float gain);
  // Sums the layers sample by sample, as long as the longest; the sum is soft clipped.
  static Samples Mix(const std::vector<Samples>& layers);
  static Samples Concat(const std::vector<Samples>& segments);
  static Samples Repeat(const Samples& segment, int times);
  // Leaves samples up to kSoftClipKnee alone and bends louder ones smoothly below 1.
  static Samples SoftClip(Samples samples);
  static constexpr float kSoftClipKnee = 0.9f;

  static AudioClipRef Build(std::string name, Samples samples);

 private:
  Random random_;
};

}  // namespace eng
