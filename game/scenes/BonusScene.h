#pragma once

#include "engine/core/Scene.h"

namespace game {

struct LevelData;

// "6_BonusLevel": the diamond flight before a level, with its manager, the player's flail, the diamond patterns
// (one shown per flight) and the finish line, and the splash, intro, play, loading and complete panels.
void BuildBonusScene(eng::Scene& scene, const LevelData& levelData);

}  // namespace game
