/*
 * Plays voices on SDL_mixer channels. Play takes the clip, converted for its pitch, from cache_,
 * picks a channel and links the two ways round: voices_ leads from voice to channel, channelVoice_
 * from channel to voice. A voice is alive while both agree and the mixer still plays the channel;
 * Sounding tests this, and Live drops a voice that fails. The mixer reads the cached samples in
 * place, so they must outlast their playback: TrimCache spares chunks in use and the destructor
 * halts the channels first.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/PcmConverter.h"

namespace eng {
namespace {

constexpr int kEffectsGroup = 1;
// The mixer's channels belong to the whole process, so one backend at a time may hold them; Open
// refuses a second until the destructor clears this.
bool deviceOpen = false;

int ToMixVolume(float volume) {
  return static_cast<int>(std::lround(AudioBackend::ClampVolume(volume) * MIX_MAX_VOLUME));
}

// Whole hundredths make pitches comparable as cache keys: 1.004 and 1.0 share a chunk, 1.006 gets
// its own.
int PitchHundredths(float pitch) { return static_cast<int>(std::lround(AudioBackend::ClampPitch(pitch) * 100.0f)); }

// ALSA prints several lines of its own on standard error when a machine has no sound
// card; the caller reports the failure in one line instead.
template <class Fn>
auto WithStderrSilenced(Fn&& fn) {
  // Flushed before and after the switch, so buffered text goes where standard error pointed when
  // it was written.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int devNull = open("/dev/null", O_WRONLY);
  // Redirects only if the original descriptor was saved, since otherwise it could not be put back.
  if (saved >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
  auto result = fn();
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (devNull >= 0) close(devNull);
  return result;
}

// Opens the device; an empty string on success, else the reason.
std::string OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  // No changes allowed: SDL converts to whatever the hardware wants, and every
  // chunk can be built at exactly this rate and layout.
  if (Mix_OpenAudioDevice(SdlMixerBackend::kFrequency, AUDIO_S16SYS, SdlMixerBackend::kOutputChannels,
                          SdlMixerBackend::kChunkSamples, nullptr, 0) != 0) {
    // Copied before the subsystem quits, as later SDL calls may overwrite the text.
    std::string error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // An empty reason would read as success in Open.
    return error.empty() ? "the mixer did not open" : error;
  }
  return {};
}

void CloseMixer() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

void SdlMixerBackend::FreeChunk::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<AudioBackend> SdlMixerBackend::Open(std::string& error) {
  if (deviceOpen) {
    error = "the sound device is already open";
    return nullptr;
  }
  error = WithStderrSilenced(OpenMixer);
  if (!error.empty()) return nullptr;
  Mix_AllocateChannels(kChannelCount);
  Mix_ReserveChannels(1);
  // Groups the channels after the music channel, so the search for an idle effects channel cannot
  // return the music one.
  Mix_GroupChannels(kMusicChannel + 1, kChannelCount - 1, kEffectsGroup);
  deviceOpen = true;
  return std::unique_ptr<AudioBackend>(new SdlMixerBackend(kFrequency, kOutputChannels));
}

SdlMixerBackend::SdlMixerBackend(int frequency, int channels) : frequency_(frequency), channels_(channels) {}

SdlMixerBackend::~SdlMixerBackend() {
  // The order matters: the mixer stops reading first, then voices go with their tails, which point
  // into cached samples, then the cache, and the device closes last.
  Mix_HaltChannel(-1);
  voices_.clear();
  cache_.clear();
  CloseMixer();
  deviceOpen = false;
}

VoiceId SdlMixerBackend::Play(const AudioClipRef& clip, const PlayOptions& options) {
  if (!clip) return kNoVoice;
  PlayOptions clamped = options;
  clamped.volume = ClampVolume(options.volume);
  // Rounded just as the cache key is, so Advance tracks the speed the samples were really
  // converted for.
  clamped.pitch = static_cast<float>(PitchHundredths(options.pitch)) / 100.0f;
  CachedChunk* cached = ChunkFor(clip, clamped.pitch);
  // Tested before a channel is cleared, so a failed conversion cuts off no other sound.
  if (!cached) return kNoVoice;

  const int channel = ChooseChannel(clamped.role);
  ClearChannel(channel);
  const VoiceId voice = ++lastVoice_;
  LiveVoice& live = voices_[voice];
  live.clip = clip;
  live.channel = channel;
  live.key = KeyFor(clip, clamped.pitch);
  live.options = clamped;
  channelVoice_[channel] = voice;
  Mix_Volume(channel, ToMixVolume(clamped.volume));
  if (Mix_PlayChannel(channel, cached->chunk.get(), clamped.loop ? -1 : 0) < 0) {
    Release(voice);
    return kNoVoice;
  }
  // Comes after the voice has its key, which marks the new chunk as in use.
  TrimCache();
  return voice;
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
  if (LiveVoice* live = Live(voice)) {
    live->options.volume = ClampVolume(volume);
    Mix_Volume(live->channel, ToMixVolume(live->options.volume));
  }
}

void SdlMixerBackend::SetPitch(VoiceId voice, float pitch) {
  LiveVoice* live = Live(voice);
  // A change too small to alter the hundredths restarts nothing, so a slow glide does not restart
  // the sound every frame.
  if (!live || PitchHundredths(pitch) == live->key.second) return;
  RestartAtPitch(voice, *live, static_cast<float>(PitchHundredths(pitch)) / 100.0f);
}

// A playing chunk has a fixed speed, so a new pitch means switching the channel to another
// conversion of the clip. A loop starts again from its beginning, because the whole chunk has to
// repeat; other sounds go on from the same place in the clip through a tail chunk.
void SdlMixerBackend::RestartAtPitch(VoiceId voice, LiveVoice& live, float pitch) {
  CachedChunk* next = ChunkFor(live.clip, pitch);
  if (!next) return;
  const bool paused = Mix_Paused(live.channel) != 0;
  // Holds the old tail until the function returns, since the channel may be playing it until the
  // new chunk takes over.
  ChunkPtr previousTail = std::move(live.tail);
  live.key = KeyFor(live.clip, pitch);
  live.options.pitch = pitch;
  if (live.options.loop) {
    live.position = 0.0;
    Mix_PlayChannel(live.channel, next->chunk.get(), -1);
  } else {
    const std::size_t totalFrames = next->pcm.size() / static_cast<std::size_t>(channels_);
    // 3 s into the clip at a new pitch of 2 is 1.5 s into the new buffer.
    const std::size_t frame = PcmConverter::FrameAt(live.position, pitch, frequency_);
    if (frame >= totalFrames) {
      // Stop erases the voice and `live` with it, so nothing may use `live` after this.
      Stop(voice);
      return;
    }
    const std::size_t offset = frame * static_cast<std::size_t>(channels_);
    auto* start = reinterpret_cast<Uint8*>(next->pcm.data() + offset);
    const auto bytes = static_cast<Uint32>((next->pcm.size() - offset) * sizeof(std::int16_t));
    live.tail.reset(Mix_QuickLoad_RAW(start, bytes));
    if (!live.tail || Mix_PlayChannel(live.channel, live.tail.get(), 0) < 0) {
      Stop(voice);
      return;
    }
  }
  // Mix_PlayChannel starts the channel unpaused, so the pause has to be set again.
  if (paused) Mix_Pause(live.channel);
}

void SdlMixerBackend::Pause(VoiceId voice) {
  if (LiveVoice* live = Live(voice)) Mix_Pause(live->channel);
}

void SdlMixerBackend::Resume(VoiceId voice) {
  if (LiveVoice* live = Live(voice)) Mix_Resume(live->channel);
}

void SdlMixerBackend::Stop(VoiceId voice) {
  if (LiveVoice* live = Live(voice)) Mix_HaltChannel(live->channel);
  // Does nothing if Live has already dropped the voice.
  Release(voice);
}

void SdlMixerBackend::StopAll() {
  Mix_HaltChannel(-1);
  voices_.clear();
  channelVoice_.fill(kNoVoice);
}

VoiceState SdlMixerBackend::State(VoiceId voice) const {
  auto found = voices_.find(voice);
  // Being const, this reports an ended voice as Stopped but leaves its removal to Live or Advance.
  if (found == voices_.end() || !Sounding(voice, found->second)) return VoiceState::Stopped;
  return Mix_Paused(found->second.channel) != 0 ? VoiceState::Paused : VoiceState::Playing;
}

void SdlMixerBackend::SetMasterVolume(float volume) {
  masterVolume_ = ClampVolume(volume);
  Mix_MasterVolume(ToMixVolume(masterVolume_));
}

void SdlMixerBackend::Advance(double seconds) {
  ForgetEndedVoices();
  for (auto& [voice, live] : voices_) {
    if (Mix_Paused(live.channel) != 0) continue;
    // The position is reckoned from elapsed time, not read from the mixer; RestartAtPitch uses it
    // to find where to go on.
    live.position += seconds * live.options.pitch;
    const double length = live.clip->lengthSeconds();
    if (live.options.loop && length > 0.0) live.position = std::fmod(live.position, length);
  }
  TrimCache();
}

SdlMixerBackend::CacheKey SdlMixerBackend::KeyFor(const AudioClipRef& clip, float pitch) {
  return {clip.get(), PitchHundredths(pitch)};
}

SdlMixerBackend::CachedChunk* SdlMixerBackend::ChunkFor(const AudioClipRef& clip, float pitch) {
  const CacheKey key = KeyFor(clip, pitch);
  if (auto found = cache_.find(key); found != cache_.end()) return &found->second;
  CachedChunk& entry = cache_[key];
  entry.clip = clip;
  entry.pcm = PcmConverter::Convert(*clip, pitch, frequency_, channels_);
  // A clip that converts to no samples still gets a chunk to play, one that ends almost at once.
  if (entry.pcm.empty()) entry.pcm.assign(static_cast<std::size_t>(channels_), 0);  // a silent frame
  // The chunk points into entry.pcm without copying it, so that vector must not be resized while
  // the chunk exists.
  entry.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.pcm.data()),
                                      static_cast<Uint32>(entry.pcm.size() * sizeof(std::int16_t))));
  if (!entry.chunk) {
    // Removes the half-made entry, so the next request tries again instead of finding a null
    // chunk.
    cache_.erase(key);
    return nullptr;
  }
  return &entry;
}

int SdlMixerBackend::ChooseChannel(VoiceRole role) const {
  if (role == VoiceRole::Music) return kMusicChannel;
  if (const int idle = Mix_GroupAvailable(kEffectsGroup); idle >= 0) return idle;
  // Handles count up, so the smallest belongs to the effect that started first;
  // SDL's own start times only have millisecond steps.
  int oldest = kMusicChannel + 1;
  for (int channel = oldest + 1; channel < kChannelCount; ++channel) {
    // With voices 7, 5 and 9 on the channels, the one playing 5 gives way.
    if (channelVoice_[channel] < channelVoice_[oldest]) oldest = channel;
  }
  return oldest;
}

void SdlMixerBackend::ClearChannel(int channel) {
  const VoiceId holder = channelVoice_[channel];
  // Halted before the release, which may free the tail this channel is playing.
  Mix_HaltChannel(channel);
  if (holder != kNoVoice) Release(holder);
}

SdlMixerBackend::LiveVoice* SdlMixerBackend::Live(VoiceId voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return nullptr;
  if (Sounding(voice, found->second)) return &found->second;
  Release(voice);
  return nullptr;
}

bool SdlMixerBackend::Sounding(VoiceId voice, const LiveVoice& live) const {
  // Both tests are needed: the channel may have passed to a newer voice, or its sound may have
  // ended. Mix_Playing also counts a paused channel, so paused voices stay alive.
  return channelVoice_[live.channel] == voice && Mix_Playing(live.channel) != 0;
}

void SdlMixerBackend::Release(VoiceId voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  // Clears the channel only if it still belongs to this voice, so a newer holder keeps its link.
  if (channelVoice_[found->second.channel] == voice) channelVoice_[found->second.channel] = kNoVoice;
  voices_.erase(found);
}

void SdlMixerBackend::ForgetEndedVoices() {
  // Collected first, because Release erases from voices_ and would break the loop over it.
  std::vector<VoiceId> ended;
  for (const auto& [voice, live] : voices_) {
    if (!Sounding(voice, live)) ended.push_back(voice);
  }
  for (VoiceId voice : ended) Release(voice);
}

void SdlMixerBackend::TrimCache() {
  if (cache_.size() <= kMaxCachedChunks) return;
  std::set<CacheKey> inUse;
  for (const auto& [voice, live] : voices_) inUse.insert(live.key);
  // Goes in the cache's own order, not by age, and stops at the limit. Chunks of live voices stay
  // even if that leaves the cache above it.
  for (auto it = cache_.begin(); it != cache_.end() && cache_.size() > kMaxCachedChunks;) {
    it = inUse.count(it->first) != 0 ? std::next(it) : cache_.erase(it);
  }
}

}  // namespace eng
