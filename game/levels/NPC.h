#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "game/levels/MovementType.h"
#include "game/levels/NPCType.h"
#include "game/levels/RotationDirection.h"
#include "game/levels/RotationType.h"

namespace game {

// One enemy of a wave: where it enters, how it moves, how its weapon swings or spins, which weapon it carries.
struct NPC {
  // Variant counts the level scene provides; the loader refuses records beyond them.
  static constexpr std::int32_t kChainSizeCount = 4;   // chain lengths of a plain flail
  static constexpr std::int32_t kMaxHeaderObjs = 4;    // stacked heads of a `headerLayers` weapon
  static constexpr std::int32_t kHeaderTypeCount = 3;  // variants of a `header_roundRot` weapon
  static constexpr std::int32_t kRestPostureCount = 4;

  float activationDelayTime = 0.0f;
  glm::vec3 initialPosition{0.0f};
  MovementType movementType = MovementType::randomTowardsPlayer;
  float diagonalAngle = 150.0f;
  float movementSpeed = 1.0f;
  std::int32_t restRotationPosture = 1;
  RotationType rotationType = RotationType::noRotation;
  float rotationSpeed = 5.0f;
  RotationDirection rotationDirection = RotationDirection::clockwise;
  bool haveRandomRotationDirection = false;
  NPCType npcType = NPCType::random;
  std::int32_t npcSize = 1;
  std::int32_t noOfHeaderObjs = 1;
  std::int32_t headerType = 1;
  std::int32_t header_RotSpeed = 1;  // NOLINT(readability-identifier-naming): the table's field name

  friend bool operator==(const NPC&, const NPC&) = default;
};

}  // namespace game
