#pragma once

#include <vector>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

class BossHealthBarManager;
class Game_Manager_BossLevel;
class UserBallCollisionManager_BossLevel;

// On each boss entity: shows the body of its kind, pursues the player, loses health to the ball's strikes on its
// body ("OnBossHit") and arms ("OnBossArmHit"), and tells the boss manager when it dies.
class Boss_AI_Levels : public eng::Component, public eng::StateReporter {  // NOLINT(readability-identifier-naming)
 public:
  // The boss closes in on the player at this speed, world units per second.
  static constexpr float kPursuitSpeed = 3.0f;
  // It settles this far ahead of the player's pivot.
  static constexpr float kPursuitLead = 2.5f;

  eng::Weak<Game_Manager_BossLevel> mGameManager;
  eng::Weak<UserBallCollisionManager_BossLevel> mcollisionManager;
  // The boss kind of the level table this boss stands for (1-based); the dump reports it.
  int bossKind = 1;
  // Which body of boss_allTypes is shown (1-based).
  int boss_currentType = 1;                           // NOLINT(readability-identifier-naming): the game's name
  std::vector<eng::Weak<eng::Entity>> boss_allTypes;  // NOLINT(readability-identifier-naming): the game's name
  int bossHealthPoints = 100;
  int damagePoints = 10;
  int damagePointsBoss_Type3 = 5;  // NOLINT(readability-identifier-naming): the game's name
  eng::Weak<BossHealthBarManager> mHealthBar;
  // The player's pivot, pursued.
  eng::Weak<eng::Entity> player;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  // Messages of the ball's rules.
  void OnBossHit();
  void OnBossArmHit();
  void ResetBoss();
  void UpdateHealthBar();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ChooseEnemyType();
  void Die();
  bool Paused() const;

  bool healthBarSet = false;
};

}  // namespace game
