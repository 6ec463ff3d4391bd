#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Turns clips into the 16-bit interleaved samples a sound device plays.
class PcmConverter {
 public:
  // The clip resampled so that a device running at `deviceRate` plays it `pitch` times
  // as fast (and as high), the same sample in each of `channels` channels.
  static std::vector<std::int16_t> Convert(const AudioClip& clip, float pitch, int deviceRate, int channels);
  // The index of the frame that sounds `clipSeconds` into the clip, in that buffer.
  static std::size_t FrameAt(double clipSeconds, float pitch, int deviceRate);
};

}  // namespace eng
