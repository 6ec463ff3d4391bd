/*
 * Moves the player's pivot each tick and applies the damage reported by the contact handlers.
 * Update takes the rise speed from the manager, steers, moves, clamps the position and hands the
 * resulting z back, so each step builds on the one before. Without a manager nothing moves.
 */
#include "game/endless/UserControl.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/endless/GamePlayManager.h"
#include "game/foundation/I_CameraShake.h"
#include "game/play/WidgetAccess.h"

namespace game {

namespace {

constexpr float kHitProtection = 0.1f;

}  // namespace

const eng::ClassInfo& UserControl::GetClassInfo() const {
  using C = UserControl;
  static const eng::ClassInfo info = eng::ClassInfo::Make<C>(
      "UserControl", {{"OnHit", &C::OnHit}, {"OnBombPick", &C::OnBombPick}, {"OnBlackHoleHit", &C::OnBlackHoleHit}},
      &ControlClassInfo());
  return info;
}

ModeManager* UserControl::Mode() const { return mGameManager.Get(); }

void UserControl::Update() {
  GamePlayManager* manager = mGameManager.Get();
  if (!manager) return;

  TakeRiseSpeed(manager->currentRiseUpSpeed);
  if (!IsJoystickControl() && manager->InPlay()) {
    SteerByDrag(true);
  } else {
    // Joystick mode comes through here too, so the clearing has to stay ahead of SteerByJoystick.
    ClearDirection();
  }
  if (IsJoystickControl()) SteerByJoystick();
  Move();
  const float z = ClampToBand(0.0f);
  PushRiseSpeed(*manager, z, true);
  if (manager->InPlay() && !manager->isPaused) Spin(1.0f);
}

// A hit at 3 lives leaves 2 and sets freezeHealth for 0.1, so ball and chain touching the same
// enemy together cost one life, not two. The last life goes to Die instead.
void UserControl::OnHit() {
  if (freezeHealth || lives <= 0) return;
  if (lives == 1) {
    Die("Game Over!");
    return;
  }
  freezeHealth = true;
  Invoke("UnfreezeHealth", kHitProtection);
  --lives;
  UpdateHealthBar();
  BurstAt(PivotPosition());
  if (I_CameraShake* shaker = mCameraShakerScript.Get()) shaker->shakeAmount = 0.5f;
  VibrateIfOn(1000);
}

void UserControl::OnBombPick() { Die("Game Over Bomb!"); }

void UserControl::Die(const char* gameOverLine) {
  // With lives at 0, any later OnHit stops at its first check. freezeHealth is not consulted here,
  // so a bomb kills during the protection as well.
  lives = 0;
  UpdateHealthBar();
  eng::Log::Line(gameOverLine);
  SetActive(breakAnimObj, true);
  if (GamePlayManager* manager = mGameManager.Get()) manager->ShowGameOverPanel();
  entity().SetActive(false);
  BurstAt(PivotPosition());
  Shake(0.15f, 0.75f);
  VibrateIfOn(1500);
}

void UserControl::OnBlackHoleHit() {
  if (GamePlayManager* manager = mGameManager.Get()) manager->SetMinSpeedOnBlackHoleHit();
  lives = 0;
  UpdateHealthBar();
  eng::Log::Line("Game Over Black Hole!");
  entity().SetActive(false);
}

}  // namespace game
