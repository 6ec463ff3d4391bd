#pragma once

#include "engine/app/App.h"

namespace eng {
class SceneManager;
}

namespace game {

// The components the first scene of a run holds, whichever scene that is: the
// preferences initializer, the internet check and the ad manager.
void InstallFirstSceneComponents(eng::SceneManager& scenes);

// The game as the engine's main loop runs it: its scenes, services and first scene.
eng::GameSetup MakeGameSetup();

}  // namespace game
