#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

// Plays through SDL_mixer: 44.1 kHz 16-bit mono, 32 channels, channel 0 kept for music.
// Each clip is converted once per pitch (pitches are rounded to hundredths) into a
// buffer this backend owns for as long as a channel may play it. When every effect
// channel is busy the oldest effect makes way. Only one can be open at a time.
//
// SDL_mixer cannot change a playing channel's speed, so a pitch change restarts
// the sound at the new pitch: a one-shot from where it had got to, a loop from the top.
class SdlMixerBackend final : public AudioBackend {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kOutputChannels = 1;
  static constexpr int kChunkSamples = 1024;
  static constexpr int kChannelCount = 32;
  static constexpr int kMusicChannel = 0;
  static constexpr std::size_t kMaxCachedChunks = 128;

  // nullptr with the reason in `error` when no device opens.
  static std::unique_ptr<AudioBackend> Open(std::string& error);

  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;
  ~SdlMixerBackend() override;

  VoiceId Play(const AudioClipRef& clip, const PlayOptions& options) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  VoiceState State(VoiceId voice) const override;
  void SetMasterVolume(float volume) override;
  float masterVolume() const override { return masterVolume_; }
  void Advance(double seconds) override;

  int deviceFrequency() const { return frequency_; }
  int deviceChannels() const { return channels_; }
  std::size_t cachedChunkCount() const { return cache_.size(); }

 private:
  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const;
  };
  using ChunkPtr = std::unique_ptr<Mix_Chunk, FreeChunk>;
  // A clip and a pitch in hundredths.
  using CacheKey = std::pair<const AudioClip*, int>;
  struct CachedChunk {
    AudioClipRef clip;  // keeps the key's address from being reused
    std::vector<std::int16_t> pcm;
    ChunkPtr chunk;
  };
  struct LiveVoice {
    AudioClipRef clip;
    int channel = -1;
    CacheKey key;
    PlayOptions options;
    double position = 0.0;  // clip seconds played
    ChunkPtr tail;          // the rest of a one-shot restarted at a new pitch
  };

  SdlMixerBackend(int frequency, int channels);

  static CacheKey KeyFor(const AudioClipRef& clip, float pitch);
  CachedChunk* ChunkFor(const AudioClipRef& clip, float pitch);
  int ChooseChannel(VoiceRole role) const;
  void ClearChannel(int channel);
  LiveVoice* Live(VoiceId voice);
  bool Sounding(VoiceId voice, const LiveVoice& live) const;
  void RestartAtPitch(VoiceId voice, LiveVoice& live, float pitch);
  void Release(VoiceId voice);
  void ForgetEndedVoices();
  void TrimCache();

  int frequency_;
  int channels_;
  float masterVolume_ = 1.0f;
  std::map<CacheKey, CachedChunk> cache_;
  std::map<VoiceId, LiveVoice> voices_;
  std::array<VoiceId, kChannelCount> channelVoice_{};
  VoiceId lastVoice_ = kNoVoice;
};

}  // namespace eng
