/*
 * Measures the loudness of float samples.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Reading the samples of synthesised sounds.
namespace sound_probe {

// Covers from up to but not including to, which must not exceed the sample count; an empty range
// gives 0.
inline double Rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// No samples give 0.
inline float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace sound_probe
