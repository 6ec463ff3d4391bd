/*
 * Adds a kill to the run total, where the manager keeps one, and to a separate counter that
 * triggers the reward.
 */
#include "game/play/KillReward.h"

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "game/play/FlailControl.h"
#include "game/play/ModeManager.h"

namespace game {
namespace {

constexpr int kKillsPerReward = 3;
const glm::vec3 kRewardStarOffset{0.0f, 0.0f, 1.5f};

}  // namespace

void CountRewardKill(eng::Entity& enemyRoot, ModeManager& manager, FlailControl* player, eng::Entity* star) {
  if (eng::Static<int>* kills = manager.RunKills()) kills->ref() += 1;
  manager.rewardKillCounter += 1;
  if (manager.rewardKillCounter < kKillsPerReward) return;
  // Reset before the null checks, so the counter runs 1, 2, 0 even if there is no bubble or star
  // to show.
  manager.rewardKillCounter = 0;
  if (player) player->ShowAchievementMessagePopUp();
  if (star) {
    star->transform().SetPosition(enemyRoot.transform().position() + kRewardStarOffset);
    star->SetActive(true);
  }
}

}  // namespace game
