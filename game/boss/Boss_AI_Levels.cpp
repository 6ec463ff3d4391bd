/*
 * Runs one boss from its appearance to its death. Enabling it shows the chosen body and, the first
 * time, sets the health bar; Update then chases a point ahead of the player unless the game is
 * paused. The ball's two messages take health, refresh the bar and may lead to Die, which tells
 * the manager before switching the entity off.
 */
#include "game/boss/Boss_AI_Levels.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boss/BossHealthBarManager.h"
#include "game/boss/Game_Manager_BossLevel.h"
#include "game/boss/UserBallCollisionManager_BossLevel.h"
#include "game/play/WidgetAccess.h"

namespace game {

namespace {

constexpr int kArmsThatKill = 3;

}  // namespace

const eng::ClassInfo& Boss_AI_Levels::GetClassInfo() const {
  using B = Boss_AI_Levels;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<B>("Boss_AI_Levels", {{"OnBossHit", &B::OnBossHit},
                                                 {"OnBossArmHit", &B::OnBossArmHit},
                                                 {"ResetBoss", &B::ResetBoss},
                                                 {"UpdateHealthBar", &B::UpdateHealthBar}});
  return info;
}

void Boss_AI_Levels::OnEnable() {
  ChooseEnemyType();
  // Enabling the boss again leaves the bar alone. ReportState reads the same flag to tell whether
  // this boss has ever been enabled.
  if (!healthBarSet) {
    healthBarSet = true;
    UpdateHealthBar();
  }
}

void Boss_AI_Levels::ChooseEnemyType() {
  for (std::size_t i = 0; i < boss_allTypes.size(); ++i) {
    // The type is 1-based, so type 2 shows entry 1 and hides the others. A type outside the list
    // hides them all.
    SetActive(boss_allTypes[i], static_cast<int>(i) == boss_currentType - 1);
  }
}

void Boss_AI_Levels::ResetBoss() { ChooseEnemyType(); }

bool Boss_AI_Levels::Paused() const {
  const Game_Manager_BossLevel* manager = mGameManager.Get();
  // Without a manager the boss counts as running.
  return manager && manager->isPaused;
}

// A straight step toward the point ahead of the player that never overshoots it.
void Boss_AI_Levels::Update() {
  if (Paused()) return;
  const eng::Entity* target = player.Get();
  if (!target) return;
  const glm::vec3 goal = target->transform().position() + glm::vec3(0.0f, 0.0f, kPursuitLead);
  const glm::vec3 from = transform().position();
  const glm::vec3 toGoal = goal - from;
  const float distance = glm::length(toGoal);
  const float step = eng::Engine::Current().time().deltaTime() * kPursuitSpeed;
  // A frame of 0.02 s allows a step of 0.06: from 0.6 away the boss covers a tenth of the way, and
  // from 0.05 it lands on the goal. The first case also takes a distance of zero, which would
  // otherwise be divided by.
  transform().SetPosition(distance <= step ? goal : from + toGoal * (step / distance));
}

void Boss_AI_Levels::OnBossHit() {
  eng::Log::Line("Boss Hit");
  bossHealthPoints -= damagePoints;
  UpdateHealthBar();
  // Damage need not divide the health evenly, so the test includes values below zero: at 30 a
  // strike, 100 falls to 70, 40, 10 and then -20.
  if (bossHealthPoints <= 0) Die();
}

// The ball sends this before it counts the struck arm, so the strike after the third arm breaks is the fatal one.
void Boss_AI_Levels::OnBossArmHit() {
  bossHealthPoints -= damagePointsBoss_Type3;
  UpdateHealthBar();
  const UserBallCollisionManager_BossLevel* ball = mcollisionManager.Get();
  // With no ball set the count is zero, and only lost health can end the boss here.
  const int brokenArms = ball ? ball->BrealArm_boss3 : 0;
  eng::Log::Line("Boss arm hit; broken arms: " + std::to_string(brokenArms));
  if (bossHealthPoints <= 0 || brokenArms == kArmsThatKill) {
    // Broken arms can kill while health is left, so the points are cleared and the bar refreshed
    // before the boss disappears.
    bossHealthPoints = 0;
    UpdateHealthBar();
    Die();
  }
}

void Boss_AI_Levels::Die() {
  if (Game_Manager_BossLevel* manager = mGameManager.Get()) manager->OnBossDeath();
  entity().SetActive(false);
}

void Boss_AI_Levels::UpdateHealthBar() {
  if (BossHealthBarManager* bar = mHealthBar.Get()) bar->SetHealthBarPointsTo(bossHealthPoints);
}

// Only the boss the level placed reports; the scene's other kinds stay unused.
void Boss_AI_Levels::ReportState(nlohmann::json& dump) const {
  if (!healthBarSet) return;
  const glm::vec3 p = transform().position();
  dump["boss"] = {{"name", entity().name()},
                  {"kind", bossKind},
                  {"body", boss_currentType},
                  {"active", entity().activeInHierarchy()},
                  {"bossHealthPoints", bossHealthPoints},
                  {"position", {p.x, p.y, p.z}}};
}

}  // namespace game
