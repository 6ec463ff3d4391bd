#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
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
  using Synthesiser = std::function<std::vector<float>()>;

  // Samples outside -1..1 are limited to it.
  static AudioClipRef Make(std::string name, std::vector<float> samples);
  // A clip whose samples are made the first time anyone reads them, so a run that only times its
  // sounds (headless, or without an audio device) never pays for long music. Its length is known
  // before: what the synthesiser returns is cut or padded with silence to `sampleCount`.
  static AudioClipRef Deferred(std::string name, std::size_t sampleCount, Synthesiser synthesise);

  AudioClip(std::string name, std::vector<float> samples);
  AudioClip(std::string name, std::size_t sampleCount, Synthesiser synthesise);

  const std::string& name() const { return name_; }
  int sampleRate() const { return kSampleRate; }
  // Safe to call from any thread; a deferred clip is synthesised by the first caller.
  const std::vector<float>& samples() const;
  std::size_t sampleCount() const { return sampleCount_; }
  double lengthSeconds() const { return static_cast<double>(sampleCount_) / kSampleRate; }
  // False for a deferred clip nobody has read yet.
  bool IsSynthesised() const { return synthesised_.load(std::memory_order_acquire); }

 private:
  void Synthesise() const;

  std::string name_;
  std::size_t sampleCount_;
  mutable Synthesiser synthesise_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> synthesised_;
  mutable std::vector<float> samples_;
};

}  // namespace eng
