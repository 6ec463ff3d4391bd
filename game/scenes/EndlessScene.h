#pragma once

#include "engine/core/Scene.h"
#include "game/endless/EndlessSettings.h"

namespace game {

// "3_GamePlay_E": the endless run with its manager, the player's flail, the enemy pool and spawner, the
// pickups on their timers, and the splash, intro, play, pause, revive, game-over and loading panels.
void BuildEndlessScene(eng::Scene& scene, const EndlessSettings& settings);

}  // namespace game
