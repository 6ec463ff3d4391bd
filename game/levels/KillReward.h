#pragma once

namespace eng {
class Entity;
}  // namespace eng

namespace game {

class GamePlayManager_Levels;
class UserControl_Levels;

// One more kill of the level run, by the ball, the chain or the destructive wave
// alike: they share the counter, so every third kill by any of them shows the
// player's bubble and the star just above the enemy. `player` and `star` may be null.
void CountRewardKill(eng::Entity& enemyRoot, GamePlayManager_Levels& manager, UserControl_Levels* player,
                     eng::Entity* star);

}  // namespace game
