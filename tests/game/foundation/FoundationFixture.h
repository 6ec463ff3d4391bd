#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "tests/game/foundation/PrefsFixture.h"
#include "tests/support/GlmExpect.h"

namespace testing_support {

// An engine with an in-memory preference store, for the small reusable behaviours.
class FoundationTest : public PrefsTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  // Whole frames until `seconds` have passed.
  static int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)); }

  eng::Entity& Make(const std::string& name, eng::Entity* parent = nullptr) {
    return scene().CreateEntity(name, parent);
  }
  eng::Entity& MakeInactive(const std::string& name, eng::Entity* parent = nullptr) {
    eng::Entity& e = Make(name, parent);
    e.SetActive(false);
    return e;
  }

  // The recording audio backend, added on first use.
  eng::RecordingAudioBackend& Recorder() {
    if (!eng::AudioSystem::Find()) engine->AddSystem(std::make_unique<eng::AudioSystem>());
    return *eng::AudioSystem::Find()->recording();
  }
  // A level manager that never wakes (its entity stays inactive), published as the
  // scene's instance so behaviours can read its pause flag and rise speed.
  game::GamePlayManager_Levels& PublishIdleLevelManager() {
    eng::Entity& holder = MakeInactive("levelManager");
    auto& manager = holder.AddComponent<game::GamePlayManager_Levels>();
    game::GamePlayManager_Levels::_Instance.set(&manager);
    return manager;
  }

  static eng::AudioClipRef Clip(const std::string& name) {
    return eng::Synth::Build(name, eng::Synth::Tone(eng::Waveform::Square, 440.0f, 0.1f));
  }
};

}  // namespace testing_support
