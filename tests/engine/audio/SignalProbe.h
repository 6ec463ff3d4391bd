/*
 * Measures rendered audio for the tests: its frequency, peak, RMS level and the sample count of a
 * duration. Ranges are half-open and their ends are cut to the size of the signal.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audio_test {

// The frequency of a signal over samples [from, to), from its rising zero crossings.
inline double MeasuredHz(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  to = std::min(to, samples.size());
  int crossings = 0;
  std::size_t first = 0;
  std::size_t last = 0;
  // Starts at 1 at the earliest because each step looks back one sample.
  for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
    if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0.0;
  // Crossings n apart enclose n - 1 cycles: at 441 Hz, five crossings span 400 samples, and 4 *
  // 44100 / 400 is 441.
  return (crossings - 1) * static_cast<double>(eng::AudioClip::kSampleRate) / static_cast<double>(last - first);
}

inline float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

inline float Rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  to = std::min(to, samples.size());
  if (to <= from) return 0.0f;
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

inline std::size_t SamplesIn(double seconds) {
  // Rounds to the nearest sample, so 1/60 s is 735.
  return static_cast<std::size_t>(std::lround(seconds * eng::AudioClip::kSampleRate));
}

}  // namespace audio_test
