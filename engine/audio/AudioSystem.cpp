/*
 * Connects sources to the backend: Find looks the system up in the current engine, and the
 * constructor puts a recorder in place of a null backend, so backend() can dereference backend_
 * unchecked.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"

namespace eng {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>()) {}

AudioSystem* AudioSystem::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr; }

RecordingAudioBackend* AudioSystem::recording() const { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

void AudioSystem::AfterLateUpdate(Engine& engine) { backend_->Advance(engine.time().unscaledDeltaTime()); }

}  // namespace eng
