#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Template.h"

namespace eng {
class Entity;
class Joystick;
class Slider;
}  // namespace eng

namespace game {

class HealthBarManager;
class I_CameraShake;
class ModeManager;

// What the player's control does alike in every mode: the control scheme and its sensitivity, drag, key
// and joystick steering, the strip and band the pivot stays in, the push on the rise speed at the top
// edge, the flail's spin, and the health points with the bar, the freeze and the shield. Each mode's
// control derives from it and adds its own rules for hits, bombs and black holes.
class FlailControl : public eng::Component, public eng::StateReporter {
 public:
  static constexpr int kMaxLives = 4;

  // Health.
  int lives = 1;
  bool freezeHealth = false;
  eng::Weak<eng::Entity> healthFreezeSheild;
  eng::Weak<eng::Entity> destructiveWave;
  eng::Weak<HealthBarManager> mHealthBar;

  // Steering.
  float joyStickMovSpeed = 2.0f;
  eng::Weak<eng::Joystick> mJoystick;
  eng::Weak<eng::Entity> cameraRoot;
  float touchDragSpeed = 1.0f;
  // Its onValueChanged is bound by the scene to OnControlSensitivityChange.
  eng::Weak<eng::Slider> controlSenSlider;

  // Feedback and the flail.
  eng::Weak<eng::Entity> breakAnimObj;
  // The rotating part that carries chain and ball.
  eng::Weak<eng::Entity> mPivot;
  float flailRotationSpeed = 5.0f;
  eng::Weak<I_CameraShake> mCameraShakerScript;
  eng::Weak<eng::Entity> speechBubble;
  eng::Template pDestroyParticle;

  // The named methods every mode's control offers.
  static const eng::ClassInfo& ControlClassInfo();
  void ReportState(nlohmann::json& dump) const override;

  // Control scheme and sensitivity.
  void SetControl();
  void ChangeControl();
  void SetControlSensitivity();
  void InitializeControlSenSlider();
  void OnControlSensitivityChange(float value);

  // Health.
  void UpdateHealthBar();
  void AddHealthPoint();
  void FreezeHealthForSecs(float seconds);
  void UnfreezeHealth();
  void ResetOnRevive();

  // Pickups and rewards.
  void CreateDestructiveWave();
  void ShowAchievementMessagePopUp();

  // What differs by mode.
  virtual void OnHit() = 0;
  virtual void OnBombPick() = 0;
  virtual void OnBlackHoleHit() = 0;
  // The mode's game manager.
  virtual ModeManager* Mode() const = 0;
  // The health a revival restores.
  virtual int RevivedLives() const { return kMaxLives; }

  // Read-outs of the working state.
  bool IsJoystickControl() const { return isJoystickControl; }
  int ControlSensitivity() const { return controlSensitivity; }
  const glm::vec3& Direction() const { return direction; }
  float XLimit() const { return xLimit; }
  float ZLimit() const { return zLimit; }

 protected:
  static constexpr float kTouchMoveSpeed = 0.75f;

  void Awake() override;
  void Start() override;

  // Drag steering from the first touch no widget has taken; with none, the keys (and a pad) steer. A touch
  // that ends stops the flail. `keepWithoutTouch`: with neither a touch nor a key, the direction stays as it
  // was instead of stopping. Returns whether a touch or a key steers now.
  bool SteerByDrag(bool keepWithoutTouch);
  // Joystick steering; returns whether the stick is deflected.
  bool SteerByJoystick();
  void ClearDirection() { direction = glm::vec3(0.0f); }
  void TakeRiseSpeed(float speed) { riseUpSpeed = speed; }
  // Carries the pivot with the rising world and along the steering direction.
  void Move();
  // Holds the pivot inside the strip and within the band around the camera (plus `extraReach` above it);
  // returns the pivot's depth after the clamp.
  float ClampToBand(float extraReach);
  // At the band's top edge, steering up pushes the mode's rise speed; otherwise it eases back to the target.
  void PushRiseSpeed(ModeManager& mode, float pivotZ, bool pushAllowed);
  void Spin(float multiplier);

  void BurstAt(const glm::vec3& position);
  void Shake(float intensity, float amount);
  void VibrateIfOn(long long milliseconds);
  glm::vec3 PivotPosition() const;
  float CameraZ() const;

 private:
  // Whole-number forms offered by name to scripts and scene bindings.
  void FreezeHealthForWholeSecs(int seconds);
  void OnControlSensitivityChangeTo(int value);
  bool SteerByKeys();

  // Working state under the game's own names.
  // NOLINTBEGIN(readability-identifier-naming)
  bool isJoystickControl = false;
  int controlSensitivity = 3;
  glm::vec3 direction{0.0f};
  float xMov = 0.0f;
  float yMov = 0.0f;
  float riseUpSpeed = 0.0f;
  float xLimit = 3.5f;
  float zLimit = 6.5f;
  // NOLINTEND(readability-identifier-naming)
  bool keysSteered = false;
};

}  // namespace game
