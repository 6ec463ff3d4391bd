#pragma once

#include <vector>

#include "engine/core/LifeToken.h"
#include "game/pickups/DestructiveWave.h"

namespace game {

// The destructive wave of the endless scene: enemies it takes leave no break pieces, count on the endless
// manager, and every third kill shows the first free star of a list.
class DestructiveWaveEndless : public DestructiveWave {
 public:
  std::vector<eng::Weak<eng::Entity>> allStars_3Kill;  // NOLINT(readability-identifier-naming): the game's name

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  bool BreaksEnemies() const override { return false; }
  void CountKill(eng::Entity& enemyRoot) override;
};

}  // namespace game
