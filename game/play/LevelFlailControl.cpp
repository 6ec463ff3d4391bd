/*
 * Drives the flail through a level frame and decides what a hit, a bomb or a black hole costs.
 * Update takes the manager's rise speed, steers, moves, clamps and spins, in that order, because
 * each step uses the result of an earlier one. Damage ends either in LoseHealth, which the player
 * survives, or in a fatal path that switches the entity off.
 */
#include "game/play/LevelFlailControl.h"

#include "engine/anim/Animation.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/play/LevelFlowManager.h"
#include "game/play/WidgetAccess.h"

namespace game {

namespace {

constexpr float kSteeringSpin = 10.0f;
constexpr float kExitCarryReach = 3.0f;
constexpr float kHitProtection = 0.1f;
constexpr glm::vec3 kHitBurstOffset{0.0f, 0.0f, 0.42f};
constexpr const char* kHealthDecreaseClip = "HealthDecrease Animation";

}  // namespace

const eng::ClassInfo& LevelFlailControl::LevelControlClassInfo() {
  using C = LevelFlailControl;
  static const eng::ClassInfo info = eng::ClassInfo::Make<C>("LevelFlailControl",
                                                             {{"OnHit", &C::OnHit},
                                                              {"OnBombPick", &C::OnBombPick},
                                                              {"OnBlackHoleHit", &C::OnBlackHoleHit},
                                                              {"BlHoG", &C::BlHoG}},
                                                             &ControlClassInfo());
  return info;
}

ModeManager* LevelFlailControl::Mode() const { return Flow(); }

// ---- Each frame ----

void LevelFlailControl::Update() {
  LevelFlowManager* manager = Flow();
  if (!manager) return;

  // Copied before Move, which adds it to the steering; a boost made by PushRiseSpeed below is
  // therefore felt in the next frame.
  TakeRiseSpeed(manager->currentRiseUpSpeed);
  const bool inPlay = manager->InPlay();
  if (!IsJoystickControl() && inPlay && manager->isControlEnabled) {
    // False makes a lifted finger stop the flail instead of letting it drift.
    flailRotationMultiFactor = SteerByDrag(false) ? kSteeringSpin : 1.0f;
  }
  if (!inPlay) return;

  if (IsJoystickControl() && manager->isControlEnabled) {
    flailRotationMultiFactor = SteerByJoystick() ? kSteeringSpin : 1.0f;
  }
  Move();
  const bool carriedOut = manager->waitForPlayerRaysEntry;
  // While the player is carried out, the longer reach lets the pivot pass the usual top edge, and
  // the same flag blocks the speed push below.
  const float z = ClampToBand(carriedOut ? kExitCarryReach : 0.0f);
  if (PushesRiseSpeed()) PushRiseSpeed(*manager, z, !carriedOut);
  if (!manager->isPaused) Spin(flailRotationMultiFactor);
}

// ---- Health ----

void LevelFlailControl::OnHit() { TakeDamage(lives == 1, "Game Over!"); }

// Differs from OnHit at 0 lives: a bomb still leads to Die there, while a hit does nothing.
void LevelFlailControl::OnBombPick() { TakeDamage(lives < 2, "Game Over Bomb!"); }

void LevelFlailControl::TakeDamage(bool lastPointFalls, const char* gameOverLine) {
  if (freezeHealth) return;
  if (lives >= 2) {
    LoseHealth(1);
  } else if (lastPointFalls) {
    Die(gameOverLine);
  }
}

// A survivable loss: a short protection, the hit feedback and a 500 ms buzz.
void LevelFlailControl::LoseHealth(int points) {
  freezeHealth = true;
  // The same delayed call ends the longer freezes, so a later FreezeHealthForSecs cancels this one
  // too.
  Invoke("UnfreezeHealth", kHitProtection);
  lives -= points;
  UpdateHealthBar();
  FlashHit();
  BurstAt(PivotPosition() + kHitBurstOffset);
  Shake(0.05f, 0.5f);
  if (eng::Animation* anim = playerDiscSpriteAnim.Get()) {
    // Stopped first so that a second loss in quick succession starts the clip from its beginning.
    anim->Stop();
    anim->Play(kHealthDecreaseClip);
  }
  VibrateIfOn(500);
}

void LevelFlailControl::Die(const char* gameOverLine) {
  lives = 0;
  UpdateHealthBar();
  FlashHit();
  eng::Log::Line(gameOverLine);
  SetActive(breakAnimObj, true);
  if (ModeManager* manager = Mode()) manager->ShowGameOverPanel();
  entity().SetActive(false);
  BurstAt(PivotPosition());
  Shake(0.15f, 0.75f);
  VibrateIfOn(1500);
}

void LevelFlailControl::OnBlackHoleHit() {
  // From 4 points 2 remain, and from 3 one remains. With 2 or fewer the run ends, and freezeHealth
  // is not consulted.
  if (lives >= 3) {
    LoseHealth(2);
    return;
  }
  if (ModeManager* manager = Mode()) manager->SetMinSpeedOnBlackHoleHit();
  lives = 0;
  UpdateHealthBar();
  FlashHit();
  eng::Log::Line("Game Over Black Hole!");
  entity().SetActive(false);
}

// Shows the game over panel and the feedback that the fatal branch of OnBlackHoleHit leaves out.
void LevelFlailControl::BlHoG() {
  if (ModeManager* manager = Mode()) manager->ShowGameOverPanel();
  BurstAt(PivotPosition());
  Shake(0.2f, 0.2f);
  VibrateIfOn(1500);
}

// Hiding and showing restarts the flash's own animation.
void LevelFlailControl::FlashHit() {
  SetActive(hitEffectRed, false);
  SetActive(hitEffectRed, true);
}

}  // namespace game
