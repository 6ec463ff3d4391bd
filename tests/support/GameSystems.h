#pragma once

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

// The screen and the systems the game runs a scene with, as the app sets them up headless.
inline void InstallGameSystems(eng::Engine& engine) {
  engine.SetService<eng::Screen>(std::make_shared<eng::Screen>());
  engine.AddSystem(std::make_unique<eng::Input>());
  engine.AddSystem(std::make_unique<eng::UiSystem>());
  engine.AddSystem(std::make_unique<eng::PhysicsWorld>());
  engine.AddSystem(std::make_unique<eng::AudioSystem>());
}

}  // namespace testing_support
