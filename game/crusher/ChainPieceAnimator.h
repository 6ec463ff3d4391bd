#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace game {

// One piece of a broken chain: it scatters for a quarter second, flies to the crusher's mouth, is pulled in, is
// crushed with a sound and counts once toward a coin.
class ChainPieceAnimator : public eng::Component {
 public:
  static constexpr float kFlyToMouthAt = 0.25f;
  static constexpr float kPullInAt = 1.5f;
  // After the pull-in starts.
  static constexpr float kCrushSoundAfter = 0.275f;
  static constexpr float kCoinCountAfter = 0.425f;
  static constexpr float kFlightRate = 2.0f;

  // The piece's local position in the intact chain.
  glm::vec3 initialPosition{0.0f};
  // Reads the endless game's pause flag instead of the level game's.
  bool IsEndlessMode = false;  // NOLINT(readability-identifier-naming): the game's name

  void EnableMoveToCrusherp1();
  void EnableMoveToCrusherp2();
  void PlayCrushSound();
  void GenerateCoin();
  void ResetPosition();

  bool scattering() const { return !moveToCrusherp1 && !moveToCrusherp2; }
  bool flyingToMouth() const { return moveToCrusherp1; }
  bool pulledIn() const { return moveToCrusherp2; }
  float scatterRate() const { return animSpeed; }
  glm::ivec2 scatterVelocity() const { return {objMoveSpeedX, objMoveSpeedY}; }
  int spinSpeed() const { return objRotSpeed; }

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool Paused() const;
  void Spin(float deltaTime);
  void FlyToward(const glm::vec3& target, float deltaTime);

  int objRotSpeed = 0;
  int objMoveSpeedX = 0;
  int objMoveSpeedY = 0;
  float animSpeed = 0.5f;
  bool moveToCrusherp1 = false;
  bool moveToCrusherp2 = false;
  glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
