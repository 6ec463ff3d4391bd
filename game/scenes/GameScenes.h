#pragma once

#include <memory>

#include "engine/app/App.h"

namespace eng {
class SceneManager;
}

namespace game {

struct LevelData;

// The components the first scene of a run holds, whichever scene that is: the
// preferences initializer, the internet check and the ad manager.
void InstallFirstSceneComponents(eng::SceneManager& scenes);

// Every scene of the game, each with the art and sound it needs made before it is built.
void RegisterGameScenes(eng::SceneManager& scenes, std::shared_ptr<const LevelData> table);

// The game as the engine's main loop runs it: its scenes, services and first scene.
eng::GameSetup MakeGameSetup();

}  // namespace game
