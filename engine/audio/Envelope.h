#pragma once

#include <vector>

namespace eng {

// Attack, decay, sustain, release: the loudness of a sound over its length.
// The level rises from 0 to 1 over `attack`, falls to `sustain` over `decay`, holds,
// and over the last `release` seconds falls from wherever it got to down to 0.
// A sound shorter than attack + decay + release starts its release early, never
// late, so with any release at all it ends on silence instead of a click.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;  // 0..1
  float release = 0.01f;

  // The level `sampleIndex` samples into a sound of `sampleCount` samples.
  float LevelAt(int sampleIndex, int sampleCount, int sampleRate) const;
  void ApplyTo(std::vector<float>& samples, int sampleRate) const;
};

}  // namespace eng
