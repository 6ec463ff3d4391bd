/*
 * Passes the wave's kills to the endless manager: CountKill gives CountRewardKill the manager, the
 * player control and the first free entry of allStars_3Kill. While no manager exists, the kill is
 * not counted.
 */
#include "game/endless/DestructiveWaveEndless.h"

#include "game/endless/GamePlayManager.h"
#include "game/endless/UserBallCollisionManager.h"
#include "game/play/FlailControl.h"
#include "game/play/KillReward.h"

namespace game {

const eng::ClassInfo& DestructiveWaveEndless::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<DestructiveWaveEndless>("DestructiveWaveEndless", {}, &DestructiveWave::GetClassInfo());
  return info;
}

void DestructiveWaveEndless::CountKill(eng::Entity& enemyRoot) {
  if (GamePlayManager* manager = GamePlayManager::_Instance.get()) {
    CountRewardKill(enemyRoot, *manager, mPlayerControl.Get(), FirstFreeStar(allStars_3Kill));
  }
}

}  // namespace game
