#pragma once

#include <optional>

#include "engine/core/Component.h"

namespace game {

// On a spinning part of a boss: turns it about its own depth axis while the boss game runs. It spins one way
// unless something calls ChangeDirection; BossRotation2 reverses on its own.
class BossRotation : public eng::Component {
 public:
  int rotationType = 1;
  float rotationSpeed = 10.0f;  // degrees per second
  float directionInverseDelayMin = 1.0f;
  float directionInverseDelayMax = 5.0f;

  const eng::ClassInfo& GetClassInfo() const override;

  // Reverses the spin and calls itself again after a delay drawn from the two bounds.
  void ChangeDirection();

  int RotateDirection() const { return rotateDirection; }

  // Spins at `factor` times the speed the part was built with, however often the factor is set.
  void SetSpeedFactor(float factor);

 protected:
  void Update() override;
  static const eng::ClassInfo& RotationClassInfo();

 private:
  int rotateDirection = -1;
  std::optional<float> builtSpeed;
};

// A boss part that reverses its spin by itself, first after about half of a delay.
class BossRotation2 : public BossRotation {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;
};

}  // namespace game
