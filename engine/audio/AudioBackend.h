#pragma once

#include <string>
#include <vector>

namespace eng {

// Where sounds go. The device backend comes with the presentation layer; headless
// runs and tests use the recording backend, which keeps every play.
class AudioBackend {
 public:
  struct Play {
    std::string clip;
    float volume;
  };
  virtual ~AudioBackend() = default;
  virtual void PlayOneShot(const std::string& clip, float volume) = 0;
};

class RecordingAudioBackend final : public AudioBackend {
 public:
  void PlayOneShot(const std::string& clip, float volume) override { plays_.push_back({clip, volume}); }
  const std::vector<Play>& plays() const { return plays_; }
  void Clear() { plays_.clear(); }

 private:
  std::vector<Play> plays_;
};

}  // namespace eng
