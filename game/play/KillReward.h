#pragma once

namespace eng {
class Entity;
}  // namespace eng

namespace game {

class FlailControl;
class ModeManager;

// One more kill of the run, by the ball, the chain or the destructive wave
// alike: they share the counter, so every third kill by any of them shows the
// player's bubble and the star just above the enemy. `player` and `star` may be null.
void CountRewardKill(eng::Entity& enemyRoot, ModeManager& manager, FlailControl* player, eng::Entity* star);

}  // namespace game
