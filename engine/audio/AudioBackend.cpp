/*
 * Opens the sound device or falls back to a silent recorder, so OpenDevice gives its caller a
 * backend either way, and keeps volume and pitch within range.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<AudioBackend> AudioBackend::OpenDevice() { return OpenDevice(SdlMixerBackend::Open); }

std::unique_ptr<AudioBackend> AudioBackend::OpenDevice(const DeviceOpener& opener) {
  std::string error;
  if (std::unique_ptr<AudioBackend> device = opener(error)) return device;
  Log::Diagnostic("no audio device (" + (error.empty() ? std::string("unknown error") : error) +
                  "); the game runs silent");
  return std::make_unique<RecordingAudioBackend>();
}

// std::clamp hands NaN back unchanged, so it is caught first: NaN becomes silence here and normal
// speed in ClampPitch.
float AudioBackend::ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

float AudioBackend::ClampPitch(float pitch) {
  return std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

}  // namespace eng
