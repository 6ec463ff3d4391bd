#pragma once

namespace eng {
class Scene;
}

namespace game {

struct LevelData;

inline constexpr const char* kLevelSceneName = "4_GamePlay_L";

// Level mode: camera, background, the player's flail, the enemy pool, the
// finish lines, and the panels of the level game manager.
void BuildLevelScene(eng::Scene& scene, const LevelData& levelData);

}  // namespace game
