#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
// Clips are immutable once built, so every source and backend shares the same one.
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A named mono sound: float samples in -1..1 at a fixed rate. The game tells clips
// apart by name, so each sound it builds gets its own.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // Samples outside -1..1 are limited to it.
  static AudioClipRef Make(std::string name, std::vector<float> samples);

  AudioClip(std::string name, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return kSampleRate; }
  const std::vector<float>& samples() const { return samples_; }
  std::size_t sampleCount() const { return samples_.size(); }
  double lengthSeconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }

 private:
  std::string name_;
  std::vector<float> samples_;
};

}  // namespace eng
