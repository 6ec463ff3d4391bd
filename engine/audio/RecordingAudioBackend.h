#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// The backend of headless runs and tests: plays nothing, records every request in
// order and keeps each voice's state on a clock that moves only when told. A voice
// that does not loop ends once the clock has moved its clip's length divided by its
// pitch while unpaused. Voices that have ended are forgotten; the logs keep them.
// Like the device, it plays one tune at a time: new music stops the old.
class RecordingAudioBackend final : public AudioBackend {
 public:
  struct PlayRecord {
    VoiceId voice = kNoVoice;
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    VoiceRole role = VoiceRole::Source;
    double time = 0.0;  // on the recorder's clock
  };
  enum class ChangeKind { Volume, Pitch, Pause, Resume, Stop, End };
  struct ChangeRecord {
    VoiceId voice = kNoVoice;
    ChangeKind kind = ChangeKind::Volume;
    float value = 0.0f;  // the new volume or pitch
    double time = 0.0;
  };
  struct VoiceRecord {
    AudioClipRef clip;
    PlayOptions options;
    bool paused = false;
    double position = 0.0;  // seconds into the clip
  };

  VoiceId Play(const AudioClipRef& clip, const PlayOptions& options) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  VoiceState State(VoiceId voice) const override;
  void SetMasterVolume(float volume) override { masterVolume_ = ClampVolume(volume); }
  float masterVolume() const override { return masterVolume_; }
  void Advance(double seconds) override;

  const std::vector<PlayRecord>& plays() const { return plays_; }
  const std::vector<ChangeRecord>& changes() const { return changes_; }
  // A voice that is playing or paused; nullptr once it has stopped or ended.
  const VoiceRecord* FindVoice(VoiceId voice) const;
  std::size_t liveVoiceCount() const { return voices_.size(); }
  double clock() const { return clock_; }
  // Forgets the logs; live voices go on.
  void ClearLogs();

 private:
  VoiceRecord* Live(VoiceId voice);
  void StopMusic();
  void Record(VoiceId voice, ChangeKind kind, float value = 0.0f);
  // Moves one voice on by `seconds`; false once it has ended.
  static bool AdvanceVoice(VoiceRecord& voice, double seconds);

  std::map<VoiceId, VoiceRecord> voices_;
  std::vector<PlayRecord> plays_;
  std::vector<ChangeRecord> changes_;
  VoiceId lastVoice_ = kNoVoice;
  double clock_ = 0.0;
  float masterVolume_ = 1.0f;
};

}  // namespace eng
