#pragma once

#include "engine/core/Scene.h"

namespace game {

struct LevelData;

// "5_GamePlay_Boss": the boss fight of a boss level, with its manager, the player's flail, the three bosses (one
// placed per level), their health bar, and the splash, intro, play, pause, revive, game-over, level-complete,
// rating and loading panels.
void BuildBossScene(eng::Scene& scene, const LevelData& levelData);

}  // namespace game
