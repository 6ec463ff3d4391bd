#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace eng {

class RecordingAudioBackend;

// Owns the running game's audio backend and moves its clock on by each frame's real
// (unscaled) time after LateUpdate, so sounds keep their pace when the game slows
// or pauses. Without one in the engine every audio source stays silent.
class AudioSystem : public EngineSystem {
 public:
  // No backend means a recording one.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);

  // The system of the running engine, or nullptr when it has none.
  static AudioSystem* Find();

  AudioBackend& backend() const { return *backend_; }
  // The recorder when that is the backend (headless runs, tests, no device), else nullptr.
  RecordingAudioBackend* recording() const;

  void AfterLateUpdate(Engine& engine) override;

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace eng
