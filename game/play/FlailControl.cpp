/*
 * Turns touches, keys or a joystick into a direction on the ground plane and moves, clamps and
 * spins the flail with it, while also keeping the health points and their freeze. The steering
 * methods only write the shared direction; Move applies it, ClampToBand then corrects the
 * position, and PushRiseSpeed needs the depth that the clamp returned. Awake loads the control
 * scheme and sensitivity from the preferences before a frame steers. Widgets and scene objects are
 * held weakly and tested before use, so a scene may leave them out.
 */
#include "game/play/FlailControl.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/I_Vibration.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/HealthBarManager.h"
#include "game/play/ModeManager.h"
#include "game/play/WidgetAccess.h"

namespace game {
namespace {

// Tested before the boost is added, so it is a threshold and not a cap: 4.5 still gains 1 and ends
// at 5.5.
constexpr float kMaxBoostedRiseSpeed = 5.0f;
constexpr float kRiseSpeedDecay = 3.0f;

float FrameTime() { return eng::Engine::Current().time().deltaTime(); }

// Keeps a blend factor within 0 to 1, so a long frame lands on the target instead of overshooting
// it.
float Factor(float f) { return glm::clamp(f, 0.0f, 1.0f); }

// The first touch that no interface widget has taken.
const eng::Touch* FirstFreeTouch() {
  const eng::Input* input = eng::Input::Get();
  if (!input) return nullptr;
  for (const eng::Touch& touch : input->touches()) {
    // The pointer refers into the input's own touch list, so use it within the frame and do not
    // store it.
    if (!input->IsConsumed(touch.fingerId)) return &touch;
  }
  return nullptr;
}

}  // namespace

const eng::ClassInfo& FlailControl::ControlClassInfo() {
  using C = FlailControl;
  // Built once, on the first call. UnfreezeHealth is also the string FreezeHealthForSecs passes to
  // Invoke, so keep the two spellings equal.
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<C>("FlailControl", {{"SetControl", &C::SetControl},
                                               {"ChangeControl", &C::ChangeControl},
                                               {"SetControlSensitivity", &C::SetControlSensitivity},
                                               {"InitializeControlSenSlider", &C::InitializeControlSenSlider},
                                               {"OnControlSensitivityChange", &C::OnControlSensitivityChangeTo},
                                               {"UpdateHealthBar", &C::UpdateHealthBar},
                                               {"AddHealthPoint", &C::AddHealthPoint},
                                               {"FreezeHealthForSecs", &C::FreezeHealthForWholeSecs},
                                               {"UnfreezeHealth", &C::UnfreezeHealth},
                                               {"ResetOnRevive", &C::ResetOnRevive},
                                               {"CreateDestructiveWave", &C::CreateDestructiveWave},
                                               {"ShowAchievementMessagePopUp", &C::ShowAchievementMessagePopUp}});
  return info;
}

void FlailControl::ReportState(nlohmann::json& dump) const {
  const glm::vec3 p = PivotPosition();
  dump["player"] = {{"lives", lives},
                    {"position", {p.x, p.y, p.z}},
                    {"freezeHealth", freezeHealth},
                    {"isJoystickControl", isJoystickControl}};
}

// ---- Set-up ----

void FlailControl::Awake() {
  const eng::Screen* service = eng::Engine::Current().GetService<eng::Screen>();
  const eng::Screen screen = service ? *service : eng::Screen{};
  // A zero-height surface (a minimised window) would give an unbounded strip.
  // A window wider than 9:16 shows more of the world at the sides, but play keeps to the 9:16 area.
  if (screen.height > 0) {
    // Width times 16/9 over height is 1 for a 9:16 screen, which gives 3.5. A 1080 by 2400 screen
    // gives 0.8 and so 2.8, and the minimum holds wider windows at 3.5.
    xLimit = std::min(static_cast<float>(screen.width) * 1.7777778f / static_cast<float>(screen.height), 1.0f) * 3.5f;
  }

  // Values other than 0 and 1 leave isJoystickControl as it was. This must come before SetControl,
  // which shows or hides the joystick by that flag.
  const int scheme = Prefs::Get(PrefKeys::kUserControl);
  if (scheme == 0) isJoystickControl = false;
  if (scheme == 1) isJoystickControl = true;

  SetControl();
  SetControlSensitivity();
  InitializeControlSenSlider();
}

void FlailControl::Start() { UpdateHealthBar(); }

void FlailControl::SetControl() {
  if (eng::Joystick* stick = mJoystick.Get()) stick->entity().SetActive(isJoystickControl);
}

void FlailControl::ChangeControl() {
  // Flips the flag in memory only; the stored scheme that Awake reads stays unchanged here.
  isJoystickControl = !isJoystickControl;
  SetControl();
}

void FlailControl::SetControlSensitivity() { controlSensitivity = Prefs::Get(PrefKeys::kControlSensitivity); }

void FlailControl::InitializeControlSenSlider() {
  if (eng::Slider* slider = controlSenSlider.Get()) {
    // Without the notification, filling in the slider does not run its change handler, which would
    // write the preference again.
    slider->SetValueWithoutNotify(static_cast<float>(Prefs::Get(PrefKeys::kControlSensitivity)));
  }
}

void FlailControl::OnControlSensitivityChange(float value) {
  // The cast drops the fraction, so 4.9 is stored as 4. The field is then reread from the
  // preference, which keeps the two in step.
  Prefs::Set(PrefKeys::kControlSensitivity, static_cast<int>(value));
  SetControlSensitivity();
}

void FlailControl::OnControlSensitivityChangeTo(int value) { OnControlSensitivityChange(static_cast<float>(value)); }

// ---- Steering ----

bool FlailControl::SteerByDrag(bool keepWithoutTouch) {
  const eng::Touch* touch = FirstFreeTouch();
  if (!touch) {
    const bool keyed = SteerByKeys();
    // With keepWithoutTouch the old direction survives, so the flail drifts on. SteerByKeys has
    // already zeroed it if keys were released in this frame.
    if (!keyed && keepWithoutTouch) return false;
    if (!keyed) ClearDirection();
    return keyed;
  }
  // A touch takes over from the keys. If the flag stayed set, the first frame after the touch
  // would count as a key release and zero the direction even with keepWithoutTouch.
  keysSteered = false;
  switch (touch->phase) {
    // A new touch has no movement to follow yet, so the direction stays, but the player already
    // counts as steering.
    case eng::TouchPhase::Began:
      return true;
    case eng::TouchPhase::Moved:
    case eng::TouchPhase::Stationary: {
      xMov = touch->deltaPosition.x;
      yMov = touch->deltaPosition.y;
      // At 60 frames a second, with drag speed 1 and sensitivity 3, the factor is 4 / 60, so the
      // direction closes about 7 percent of the gap in a frame.
      const float t = Factor(FrameTime() * (touchDragSpeed + static_cast<float>(controlSensitivity)));
      // Screen x and y become world x and z. Blending towards the finger's movement smooths
      // jitter, and a resting finger slows the flail gradually rather than at once.
      direction = glm::mix(direction, glm::vec3(xMov, 0.0f, yMov), t);
      return true;
    }
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Canceled:
      ClearDirection();
      return false;
  }
  return false;
}

// Keys (and a pad) steer in the touch scheme too, as fast as the joystick would. Letting go of them stops
// the flail, even where a resting finger would leave it drifting.
bool FlailControl::SteerByKeys() {
  const eng::Input* input = eng::Input::Get();
  const glm::vec2 stick = input ? input->stickDeflection() : glm::vec2(0.0f);
  const bool deflected = stick != glm::vec2(0.0f);
  // keysSteered still holds the last frame's state here, so the frame of release also enters and
  // writes a zero direction once. Later idle frames leave the direction alone.
  if (deflected || keysSteered) {
    // Move multiplies by kTouchMoveSpeed in the touch scheme, so it is divided out here: (2 + 3) /
    // 0.75 is about 6.67, and times 0.75 that gives the joystick's speed of 5 again.
    const float speed = (joyStickMovSpeed + static_cast<float>(controlSensitivity)) / kTouchMoveSpeed;
    direction = glm::vec3(stick.x, 0.0f, stick.y) * speed;
  }
  keysSteered = deflected;
  return deflected;
}

bool FlailControl::SteerByJoystick() {
  const eng::Joystick* stick = mJoystick.Get();
  if (!stick) return false;
  // Written even when the stick is centred, so letting go stops the flail at once, without the
  // blending that drags get.
  direction = glm::vec3(stick->Horizontal(), 0.0f, stick->Vertical());
  return direction != glm::vec3(0.0f);
}

void FlailControl::Move() {
  eng::Transform& t = transform();
  const float s = isJoystickControl ? joyStickMovSpeed + static_cast<float>(controlSensitivity) : kTouchMoveSpeed;
  // The rise and the steering are summed in world units per second and scaled by frame time once.
  // The rise follows the transform's forward axis, while steering uses the world axes.
  t.Translate((t.forward() * riseUpSpeed + direction * s) * FrameTime(), eng::Space::World);
}

// Call after Move, since it corrects the position Move produced. With the camera at depth 100 the
// band runs from 93.5 to 106.5, or to 109.5 with an extraReach of 3. Without a camera root only x
// and y are held.
float FlailControl::ClampToBand(float extraReach) {
  glm::vec3 p = transform().position();
  p.x = glm::clamp(p.x, -xLimit, xLimit);
  p.y = 0.0f;
  if (cameraRoot) {
    const float c = CameraZ();
    p.z = glm::clamp(p.z, c - zLimit, c + zLimit + extraReach);
  }
  transform().SetPosition(p);
  return p.z;
}

void FlailControl::PushRiseSpeed(ModeManager& mode, float pivotZ, bool pushAllowed) {
  // The clamp leaves a pivot that pushes upwards exactly on the edge, hence the inclusive
  // comparison.
  const bool atTopEdge = cameraRoot && pivotZ >= CameraZ() + zLimit;
  if (atTopEdge && direction.z > 0.0f && !mode.isPaused && pushAllowed) {
    eng::Log::Line("Unblock Upward flow");
    // One whole unit per call, not scaled by frame time, so the threshold is reached within a few
    // frames.
    if (mode.currentRiseUpSpeed < kMaxBoostedRiseSpeed) mode.currentRiseUpSpeed += 1.0f;
  } else if (mode.riseUpSpeed < mode.currentRiseUpSpeed) {
    mode.currentRiseUpSpeed =
        glm::mix(mode.currentRiseUpSpeed, mode.riseUpSpeed, Factor(FrameTime() * kRiseSpeedDecay));
  }
}

void FlailControl::Spin(float multiplier) {
  eng::Entity* pivot = mPivot.Get();
  if (!pivot) return;
  // Speed 5 and multiplier 1 give 50 degrees a second, and multiplier 10 gives 500. The sign sets
  // the direction of the turn about the pivot's own z axis.
  const float degrees = -(flailRotationSpeed * multiplier) * FrameTime() * 10.0f;
  pivot->transform().Rotate(glm::vec3(0.0f, 0.0f, degrees), eng::Space::Self);
}

// ---- Health ----

void FlailControl::UpdateHealthBar() {
  if (HealthBarManager* bar = mHealthBar.Get()) bar->SetHealthBarPointsTo(lives);
}

void FlailControl::AddHealthPoint() {
  // At full health the point is lost, but the bar is still refreshed.
  if (lives < kMaxLives) ++lives;
  UpdateHealthBar();
}

void FlailControl::FreezeHealthForSecs(float seconds) {
  freezeHealth = true;
  SetActive(healthFreezeSheild, true);
  // Drops an earlier pending unfreeze, which would otherwise end the new freeze early: with two 5
  // second freezes 3 seconds apart, the second would last only 2.
  CancelInvoke("UnfreezeHealth");
  Invoke("UnfreezeHealth", seconds);
}

void FlailControl::FreezeHealthForWholeSecs(int seconds) { FreezeHealthForSecs(static_cast<float>(seconds)); }

void FlailControl::UnfreezeHealth() {
  freezeHealth = false;
  SetActive(healthFreezeSheild, false);
}

// Restores the points and the chain only; freezeHealth and this entity's own active state are left
// as they are.
void FlailControl::ResetOnRevive() {
  lives = RevivedLives();
  UpdateHealthBar();
  SetActive(breakAnimObj, false);
  // The chain-break pieces come back through their manager, when the break object has one.
  if (eng::Entity* breakObj = breakAnimObj.Get()) {
    if (eng::Component* pieces = breakObj->FindComponentByClass("ChainBreakManager")) {
      pieces->CallMethod("ResetRootObj");
    }
  }
}

void FlailControl::CreateDestructiveWave() { SetActive(destructiveWave, true); }

void FlailControl::ShowAchievementMessagePopUp() { SetActive(speechBubble, true); }

// ---- Feedback ----

void FlailControl::BurstAt(const glm::vec3& position) {
  // An unset template means no burst. The quaternion takes w first, so 1, 0, 0, 0 is no rotation.
  if (pDestroyParticle) eng::Engine::Current().Instantiate(pDestroyParticle, position, glm::quat(1, 0, 0, 0));
}

void FlailControl::Shake(float intensity, float amount) {
  if (I_CameraShake* shaker = mCameraShakerScript.Get()) {
    shaker->shakeIntensity = intensity;
    shaker->shakeAmount = amount;
  }
}

void FlailControl::VibrateIfOn(long long milliseconds) {
  const ModeManager* mode = Mode();
  if (!mode || !mode->canDeviceVibrate) return;
  I_Vibration::Vibrate(milliseconds);
}

glm::vec3 FlailControl::PivotPosition() const { return transform().position(); }

float FlailControl::CameraZ() const {
  // Falls back to 0 when the root is gone, so callers that need a real band test cameraRoot first.
  const eng::Entity* root = cameraRoot.Get();
  return root ? root->transform().position().z : 0.0f;
}

}  // namespace game
