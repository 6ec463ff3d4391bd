/*
 * Resamples a clip by walking through it in equal steps, one per output frame, and writes each
 * interpolated value to every channel. FrameAt maps a clip time to a frame of that buffer, so both
 * must treat pitch alike.
 */
#include "engine/audio/PcmConverter.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

std::int16_t ToPcm(float sample) {
  // Clamping first keeps loud samples from overflowing 16 bits; -1 becomes -32767, mirroring +1.
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// Linear interpolation between the two nearest clip samples.
float SampleAt(const std::vector<float>& samples, double position) {
  const auto index = static_cast<std::size_t>(position);
  // The last sample has no right neighbour, so it is held.
  if (index + 1 >= samples.size()) return samples.empty() ? 0.0f : samples.back();
  const auto t = static_cast<float>(position - static_cast<double>(index));
  return samples[index] + (samples[index + 1] - samples[index]) * t;
}

}  // namespace

std::vector<std::int16_t> PcmConverter::Convert(const AudioClip& clip, float pitch, int deviceRate, int channels) {
  // Clip samples per output frame: with equal rates and pitch 2 the step is 2, and 1000 samples
  // become 500 frames.
  const double step = static_cast<double>(clip.sampleRate()) * pitch / deviceRate;
  // The negated comparison also turns away a NaN step.
  if (!(step > 0.0) || channels < 1) return {};
  const auto frames = static_cast<std::size_t>(std::lround(static_cast<double>(clip.sampleCount()) / step));
  const auto width = static_cast<std::size_t>(channels);
  std::vector<std::int16_t> pcm(frames * width);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const std::int16_t value = ToPcm(SampleAt(clip.samples(), static_cast<double>(frame) * step));
    std::fill_n(pcm.begin() + static_cast<std::ptrdiff_t>(frame * width), width, value);
  }
  return pcm;
}

std::size_t PcmConverter::FrameAt(double clipSeconds, float pitch, int deviceRate) {
  if (!(clipSeconds > 0.0) || !(pitch > 0.0f)) return 0;
  return static_cast<std::size_t>(clipSeconds * deviceRate / pitch);
}

}  // namespace eng
