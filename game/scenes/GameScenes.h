#pragma once

#include "engine/app/App.h"

namespace game {

// The game as the engine's main loop runs it: its scenes, services and first scene.
eng::GameSetup MakeGameSetup();

}  // namespace game
