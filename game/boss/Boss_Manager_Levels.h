#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

struct BossProperties;
struct LevelData;

// Places the boss of the current level: entry k - 1 of allBosses is boss kind k of the level table.
class Boss_Manager_Levels : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  eng::Weak<eng::Entity> cameraT;
  const LevelData* mLevelData = nullptr;
  std::vector<eng::Weak<eng::Entity>> allBosses;

  const eng::ClassInfo& GetClassInfo() const override;

  void InstantiateBossForCurrentLevel();
  // The boss placed for the current level, or null before.
  eng::Entity* ActiveBoss() const { return activeBoss.Get(); }

 private:
  void ActivateBoss();
  static void ApplyStrength(eng::Entity& boss, const BossProperties& strength);

  eng::Weak<eng::Entity> activeBoss;
};

}  // namespace game
