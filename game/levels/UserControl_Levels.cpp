#include "game/play/WidgetAccess.h"
#include "game/levels/UserControl_Levels.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/HealthBarManager.h"

namespace game {

namespace {

constexpr int kGameplayPanel = 2;
constexpr float kSteeringSpin = 10.0f;
constexpr float kTouchMoveSpeed = 0.75f;
constexpr float kMaxBoostedRiseSpeed = 5.0f;
constexpr float kRiseSpeedDecay = 3.0f;
constexpr float kExitCarryReach = 3.0f;
constexpr float kHitProtection = 0.1f;
constexpr glm::vec3 kHitBurstOffset{0.0f, 0.0f, 0.42f};
constexpr const char* kHealthDecreaseClip = "HealthDecrease Animation";

float FrameTime() { return eng::Engine::Current().time().deltaTime(); }

float Factor(float f) { return glm::clamp(f, 0.0f, 1.0f); }

// The first touch that no interface widget has taken.
const eng::Touch* FirstFreeTouch() {
  const eng::Input* input = eng::Input::Get();
  if (!input) return nullptr;
  for (const eng::Touch& touch : input->touches()) {
    if (!input->IsConsumed(touch.fingerId)) return &touch;
  }
  return nullptr;
}

}  // namespace

const eng::ClassInfo& UserControl_Levels::GetClassInfo() const {
  using C = UserControl_Levels;
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<C>("UserControl_Levels", {{"SetControl", &C::SetControl},
                                                     {"ChangeControl", &C::ChangeControl},
                                                     {"SetControlSensitivity", &C::SetControlSensitivity},
                                                     {"InitializeControlSenSlider", &C::InitializeControlSenSlider},
                                                     {"OnControlSensitivityChange", &C::OnControlSensitivityChangeTo},
                                                     {"UpdateHealthBar", &C::UpdateHealthBar},
                                                     {"OnHit", &C::OnHit},
                                                     {"OnBombPick", &C::OnBombPick},
                                                     {"OnBlackHoleHit", &C::OnBlackHoleHit},
                                                     {"BlHoG", &C::BlHoG},
                                                     {"AddHealthPoint", &C::AddHealthPoint},
                                                     {"FreezeHealthForSecs", &C::FreezeHealthForWholeSecs},
                                                     {"UnfreezeHealth", &C::UnfreezeHealth},
                                                     {"ResetOnRevive", &C::ResetOnRevive},
                                                     {"CreateDestructiveWave", &C::CreateDestructiveWave},
                                                     {"ShowAchievementMessagePopUp", &C::ShowAchievementMessagePopUp}});
  return info;
}

void UserControl_Levels::ReportState(nlohmann::json& dump) const {
  const glm::vec3 p = PivotPosition();
  dump["player"] = {{"lives", lives},
                    {"position", {p.x, p.y, p.z}},
                    {"freezeHealth", freezeHealth},
                    {"isJoystickControl", isJoystickControl}};
}

// ---- Set-up ----

void UserControl_Levels::Awake() {
  const eng::Screen* service = eng::Engine::Current().GetService<eng::Screen>();
  const eng::Screen screen = service ? *service : eng::Screen{};
  // A zero-height surface (a minimised window) would give an unbounded strip.
  if (screen.height > 0) {
    xLimit = static_cast<float>(screen.width) * 1.7777778f / static_cast<float>(screen.height) * 3.5f;
  }

  const int scheme = Prefs::Get(PrefKeys::kUserControl);
  if (scheme == 0) isJoystickControl = false;
  if (scheme == 1) isJoystickControl = true;

  SetControl();
  SetControlSensitivity();
  InitializeControlSenSlider();
}

void UserControl_Levels::Start() { UpdateHealthBar(); }

void UserControl_Levels::SetControl() {
  if (eng::Joystick* stick = mJoystick.Get()) stick->entity().SetActive(isJoystickControl);
}

void UserControl_Levels::ChangeControl() {
  isJoystickControl = !isJoystickControl;
  SetControl();
}

void UserControl_Levels::SetControlSensitivity() { controlSensitivity = Prefs::Get(PrefKeys::kControlSensitivity); }

void UserControl_Levels::InitializeControlSenSlider() {
  if (eng::Slider* slider = controlSenSlider.Get()) {
    slider->SetValueWithoutNotify(static_cast<float>(Prefs::Get(PrefKeys::kControlSensitivity)));
  }
}

void UserControl_Levels::OnControlSensitivityChange(float value) {
  Prefs::Set(PrefKeys::kControlSensitivity, static_cast<int>(value));
  SetControlSensitivity();
}

void UserControl_Levels::OnControlSensitivityChangeTo(int value) {
  OnControlSensitivityChange(static_cast<float>(value));
}

// ---- Each frame ----

void UserControl_Levels::Update() {
  GamePlayManager_Levels* manager = mGameManager.Get();
  if (!manager) return;

  riseUpSpeed = manager->currentRiseUpSpeed;
  const bool inPlay = manager->currentPanel == kGameplayPanel;
  if (!isJoystickControl && inPlay && manager->isControlEnabled) ReadTouch();
  if (!inPlay) return;

  if (isJoystickControl && manager->isControlEnabled) ReadJoystick();
  Move();
  const float z = ClampToBand(*manager);
  PushRiseSpeed(*manager, z);
  if (!manager->isPaused) Spin();
}

void UserControl_Levels::ReadTouch() {
  const eng::Touch* touch = FirstFreeTouch();
  if (!touch) {
    ReadKeys();
    return;
  }
  switch (touch->phase) {
    case eng::TouchPhase::Began:
      flailRotationMultiFactor = kSteeringSpin;
      break;
    case eng::TouchPhase::Moved:
    case eng::TouchPhase::Stationary: {
      xMov = touch->deltaPosition.x;
      yMov = touch->deltaPosition.y;
      const float t = Factor(FrameTime() * (touchDragSpeed + static_cast<float>(controlSensitivity)));
      direction = glm::mix(direction, glm::vec3(xMov, 0.0f, yMov), t);
      flailRotationMultiFactor = kSteeringSpin;
      break;
    }
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Canceled:
      direction = glm::vec3(0.0f);
      flailRotationMultiFactor = 1.0f;
      break;
  }
}

// Keys (and a pad) steer in the touch scheme too, as fast as the joystick would.
void UserControl_Levels::ReadKeys() {
  const eng::Input* input = eng::Input::Get();
  const glm::vec2 stick = input ? input->stickDeflection() : glm::vec2(0.0f);
  const float speed = (joyStickMovSpeed + static_cast<float>(controlSensitivity)) / kTouchMoveSpeed;
  direction = glm::vec3(stick.x, 0.0f, stick.y) * speed;
  flailRotationMultiFactor = stick == glm::vec2(0.0f) ? 1.0f : kSteeringSpin;
}

void UserControl_Levels::ReadJoystick() {
  const eng::Joystick* stick = mJoystick.Get();
  if (!stick) return;
  direction = glm::vec3(stick->Horizontal(), 0.0f, stick->Vertical());
  flailRotationMultiFactor = direction == glm::vec3(0.0f) ? 1.0f : kSteeringSpin;
}

void UserControl_Levels::Move() {
  eng::Transform& t = transform();
  const float s = isJoystickControl ? joyStickMovSpeed + static_cast<float>(controlSensitivity) : kTouchMoveSpeed;
  t.Translate((t.forward() * riseUpSpeed + direction * s) * FrameTime(), eng::Space::World);
}

// Returns the pivot's z after the clamp.
float UserControl_Levels::ClampToBand(const GamePlayManager_Levels& manager) {
  glm::vec3 p = transform().position();
  p.x = glm::clamp(p.x, -xLimit, xLimit);
  p.y = 0.0f;
  if (cameraRoot) {
    const float c = CameraZ();
    const float reach = manager.waitForPlayerRaysEntry ? kExitCarryReach : 0.0f;
    p.z = glm::clamp(p.z, c - zLimit, c + zLimit + reach);
  }
  transform().SetPosition(p);
  return p.z;
}

void UserControl_Levels::PushRiseSpeed(GamePlayManager_Levels& manager, float pivotZ) {
  const bool atTopEdge = cameraRoot && pivotZ >= CameraZ() + zLimit;
  if (atTopEdge && direction.z > 0.0f && !manager.isPaused && !manager.waitForPlayerRaysEntry) {
    eng::Log::Line("Unblock Upward flow");
    if (manager.currentRiseUpSpeed < kMaxBoostedRiseSpeed) manager.currentRiseUpSpeed += 1.0f;
  } else if (manager.riseUpSpeed < manager.currentRiseUpSpeed) {
    manager.currentRiseUpSpeed =
        glm::mix(manager.currentRiseUpSpeed, manager.riseUpSpeed, Factor(FrameTime() * kRiseSpeedDecay));
  }
}

void UserControl_Levels::Spin() {
  eng::Entity* pivot = mPivot.Get();
  if (!pivot) return;
  const float degrees = -(flailRotationSpeed * flailRotationMultiFactor) * FrameTime() * 10.0f;
  pivot->transform().Rotate(glm::vec3(0.0f, 0.0f, degrees), eng::Space::Self);
}

// ---- Health ----

void UserControl_Levels::UpdateHealthBar() {
  if (HealthBarManager* bar = mHealthBar.Get()) bar->SetHealthBarPointsTo(lives);
}

void UserControl_Levels::OnHit() { TakeDamage(lives == 1, "Game Over!"); }

void UserControl_Levels::OnBombPick() { TakeDamage(lives < 2, "Game Over Bomb!"); }

void UserControl_Levels::TakeDamage(bool lastPointFalls, const char* gameOverLine) {
  if (freezeHealth) return;
  if (lives >= 2) {
    LoseHealth(1);
  } else if (lastPointFalls) {
    Die(gameOverLine);
  }
}

// A survivable loss: a short protection, the hit feedback and a 500 ms buzz.
void UserControl_Levels::LoseHealth(int points) {
  freezeHealth = true;
  Invoke("UnfreezeHealth", kHitProtection);
  lives -= points;
  UpdateHealthBar();
  FlashHit();
  BurstAt(PivotPosition() + kHitBurstOffset);
  Shake(0.05f, 0.5f);
  if (eng::Animation* anim = playerDiscSpriteAnim.Get()) {
    anim->Stop();
    anim->Play(kHealthDecreaseClip);
  }
  VibrateIfOn(500);
}

void UserControl_Levels::Die(const char* gameOverLine) {
  lives = 0;
  UpdateHealthBar();
  FlashHit();
  eng::Log::Line(gameOverLine);
  SetActive(breakAnimObj, true);
  if (GamePlayManager_Levels* manager = mGameManager.Get()) manager->ShowGameOverPanel();
  entity().SetActive(false);
  BurstAt(PivotPosition());
  Shake(0.15f, 0.75f);
  VibrateIfOn(1500);
}

void UserControl_Levels::OnBlackHoleHit() {
  if (lives >= 3) {
    LoseHealth(2);
    return;
  }
  if (GamePlayManager_Levels* manager = mGameManager.Get()) manager->SetMinSpeedOnBlackHoleHit();
  lives = 0;
  UpdateHealthBar();
  FlashHit();
  eng::Log::Line("Game Over Black Hole!");
  entity().SetActive(false);
}

void UserControl_Levels::BlHoG() {
  if (GamePlayManager_Levels* manager = mGameManager.Get()) manager->ShowGameOverPanel();
  BurstAt(PivotPosition());
  Shake(0.2f, 0.2f);
  VibrateIfOn(1500);
}

void UserControl_Levels::AddHealthPoint() {
  if (lives < kMaxLives) ++lives;
  UpdateHealthBar();
}

void UserControl_Levels::FreezeHealthForSecs(float seconds) {
  freezeHealth = true;
  SetActive(healthFreezeSheild, true);
  CancelInvoke("UnfreezeHealth");
  Invoke("UnfreezeHealth", seconds);
}

void UserControl_Levels::FreezeHealthForWholeSecs(int seconds) { FreezeHealthForSecs(static_cast<float>(seconds)); }

void UserControl_Levels::UnfreezeHealth() {
  freezeHealth = false;
  SetActive(healthFreezeSheild, false);
}

void UserControl_Levels::ResetOnRevive() {
  lives = kMaxLives;
  UpdateHealthBar();
  SetActive(breakAnimObj, false);
  // The chain-break pieces come back through their manager, when the break object has one.
  if (eng::Entity* breakObj = breakAnimObj.Get()) {
    if (eng::Component* pieces = breakObj->FindComponentByClass("ChainBreakManager")) {
      pieces->CallMethod("ResetRootObj");
    }
  }
}

void UserControl_Levels::CreateDestructiveWave() { SetActive(destructiveWave, true); }

void UserControl_Levels::ShowAchievementMessagePopUp() { SetActive(speechBubble, true); }

// ---- Feedback ----

// Hiding and showing restarts the flash's own animation.
void UserControl_Levels::FlashHit() {
  SetActive(hitEffectRed, false);
  SetActive(hitEffectRed, true);
}

void UserControl_Levels::BurstAt(const glm::vec3& position) {
  if (pDestroyParticle) eng::Engine::Current().Instantiate(pDestroyParticle, position, glm::quat(1, 0, 0, 0));
}

void UserControl_Levels::Shake(float intensity, float amount) {
  if (I_CameraShake* shaker = mCameraShakerScript.Get()) {
    shaker->shakeIntensity = intensity;
    shaker->shakeAmount = amount;
  }
}

void UserControl_Levels::VibrateIfOn(long long milliseconds) {
  const GamePlayManager_Levels* manager = mGameManager.Get();
  if (!manager || !manager->canDeviceVibrate) return;
  if (eng::Platform* platform = eng::Engine::Current().GetService<eng::Platform>()) platform->Vibrate(milliseconds);
}

glm::vec3 UserControl_Levels::PivotPosition() const { return transform().position(); }

float UserControl_Levels::CameraZ() const {
  const eng::Entity* root = cameraRoot.Get();
  return root ? root->transform().position().z : 0.0f;
}

}  // namespace game
