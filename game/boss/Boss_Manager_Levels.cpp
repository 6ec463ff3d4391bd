#include "game/boss/Boss_Manager_Levels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/boss/BossRotation.h"
#include "game/boss/Boss_AI_Levels.h"
#include "game/boss/Game_Manager_BossLevel.h"
#include "game/levels/LevelData.h"

namespace game {

namespace {

// The boss enters this far ahead of the camera.
constexpr float kEntryDepth = 10.0f;

}  // namespace

const eng::ClassInfo& Boss_Manager_Levels::GetClassInfo() const {
  using M = Boss_Manager_Levels;
  static const eng::ClassInfo info = eng::ClassInfo::Make<M>(
      "Boss_Manager_Levels", {{"InstantiateBossForCurrentLevel", &M::InstantiateBossForCurrentLevel}});
  return info;
}

void Boss_Manager_Levels::InstantiateBossForCurrentLevel() { ActivateBoss(); }

// The level table sets each boss's strength: the strikes that bring it down and how fast its arms spin.
void Boss_Manager_Levels::ApplyStrength(eng::Entity& boss, const BossProperties& strength) {
  if (Boss_AI_Levels* ai = boss.GetComponent<Boss_AI_Levels>()) {
    ai->damagePoints = strength.damagePoints;
    ai->damagePointsBoss_Type3 = std::max(1, strength.damagePoints / 2);
  }
  std::vector<BossRotation*> parts;
  boss.GetComponentsInChildren(parts, true);
  for (BossRotation* part : parts) part->SetSpeedFactor(strength.spinSpeedFactor);
}

void Boss_Manager_Levels::ActivateBoss() {
  const Game_Manager_BossLevel* manager = Game_Manager_BossLevel::_Instance.get();
  const int level = manager ? manager->currentLevel : 1;
  // The loader refuses a table whose boss kinds the scene does not hold, so a missing entry is a scene fault.
  if (!mLevelData || !mLevelData->HasLevel(level)) {
    eng::Log::Diagnostic("Boss_Manager_Levels: no level data for level " + std::to_string(level));
    return;
  }
  const int kind = mLevelData->Level(level).bossProperties.bossType;
  if (kind < 1 || kind > static_cast<int>(allBosses.size())) {
    eng::Log::Diagnostic("Boss_Manager_Levels: the scene holds no boss of kind " + std::to_string(kind));
    return;
  }
  eng::Entity* boss = allBosses[static_cast<std::size_t>(kind - 1)].Get();
  if (!boss) return;
  const eng::Entity* camera = cameraT.Get();
  const float depth = camera ? camera->transform().position().z : 0.0f;
  boss->transform().SetLocalPosition({0.0f, 0.0f, depth + kEntryDepth});
  ApplyStrength(*boss, mLevelData->Level(level).bossProperties);
  boss->SetActive(true);
  activeBoss = boss;
}

}  // namespace game
