/*
 * Counts a kill in the run's total and in the manager's reward counter, and gives the reward when
 * that counter reaches three.
 */
#include "game/levels/KillReward.h"

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/UserControl_Levels.h"

namespace game {
namespace {

constexpr int kKillsPerReward = 3;
const glm::vec3 kRewardStarOffset{0.0f, 0.0f, 1.5f};

}  // namespace

void CountRewardKill(eng::Entity& enemyRoot, GamePlayManager_Levels& manager, UserControl_Levels* player,
                     eng::Entity* star) {
  GamePlayManager_Levels::totalKills.ref() += 1;
  manager.rewardKillCounter += 1;
  if (manager.rewardKillCounter < kKillsPerReward) return;
  // Reset before the null checks, so a null player or star still uses up the reward and the next
  // one is three kills away.
  manager.rewardKillCounter = 0;
  if (player) player->ShowAchievementMessagePopUp();
  if (star) {
    star->transform().SetPosition(enemyRoot.transform().position() + kRewardStarOffset);
    star->SetActive(true);
  }
}

}  // namespace game
