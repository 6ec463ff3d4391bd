#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/StateReporter.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Template.h"

namespace eng {
class Animation;
class Entity;
class Joystick;
class Slider;
}  // namespace eng

namespace game {

class GamePlayManager_Levels;
class HealthBarManager;
class I_CameraShake;

// On the player's pivot entity in the level scene: steers the pivot by touch-drag
// or joystick, carries it along with the rising world inside the visible band,
// spins the flail, pushes the rise speed at the top edge, and owns the player's
// health (hits, bombs, black holes, stars and the freeze).
class UserControl_Levels : public eng::Component,  // NOLINT(readability-identifier-naming): the game's name
                           public eng::StateReporter {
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
  eng::Weak<eng::Animation> playerDiscSpriteAnim;
  eng::Weak<eng::Entity> breakAnimObj;
  // The rotating part that carries chain and ball.
  eng::Weak<eng::Entity> mPivot;
  float flailRotationSpeed = 5.0f;
  eng::Weak<GamePlayManager_Levels> mGameManager;
  eng::Weak<I_CameraShake> mCameraShakerScript;
  eng::Weak<eng::Entity> speechBubble;
  eng::Weak<eng::Entity> hitEffectRed;
  eng::Template pDestroyParticle;

  const eng::ClassInfo& GetClassInfo() const override;
  void ReportState(nlohmann::json& dump) const override;

  // Control scheme and sensitivity.
  void SetControl();
  void ChangeControl();
  void SetControlSensitivity();
  void InitializeControlSenSlider();
  void OnControlSensitivityChange(float value);

  // Health.
  void UpdateHealthBar();
  void OnHit();
  void OnBombPick();
  void OnBlackHoleHit();
  void BlHoG();
  void AddHealthPoint();
  void FreezeHealthForSecs(float seconds);
  void UnfreezeHealth();
  void ResetOnRevive();

  // Pickups and rewards.
  void CreateDestructiveWave();
  void ShowAchievementMessagePopUp();

  // Read-outs of the working state.
  bool IsJoystickControl() const { return isJoystickControl; }
  int ControlSensitivity() const { return controlSensitivity; }
  float FlailRotationMultiFactor() const { return flailRotationMultiFactor; }
  const glm::vec3& Direction() const { return direction; }
  float XLimit() const { return xLimit; }
  float ZLimit() const { return zLimit; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Whole-number forms offered by name to scripts and scene bindings.
  void FreezeHealthForWholeSecs(int seconds);
  void OnControlSensitivityChangeTo(int value);

  void ReadTouch();
  void ReadKeys();
  void ReadJoystick();
  void Move();
  float ClampToBand(const GamePlayManager_Levels& manager);
  void PushRiseSpeed(GamePlayManager_Levels& manager, float pivotZ);
  void Spin();

  void TakeDamage(bool lastPointFalls, const char* gameOverLine);
  void LoseHealth(int points);
  void Die(const char* gameOverLine);
  void FlashHit();
  void BurstAt(const glm::vec3& position);
  void Shake(float intensity, float amount);
  void VibrateIfOn(long long milliseconds);
  glm::vec3 PivotPosition() const;
  float CameraZ() const;

  // Working state under the game's own names.
  // NOLINTBEGIN(readability-identifier-naming)
  bool isJoystickControl = false;
  int controlSensitivity = 3;
  float flailRotationMultiFactor = 1.0f;
  glm::vec3 direction{0.0f};
  float xMov = 0.0f;
  float yMov = 0.0f;
  float riseUpSpeed = 0.0f;
  float xLimit = 3.5f;
  float zLimit = 6.5f;
  // NOLINTEND(readability-identifier-naming)
};

}  // namespace game
