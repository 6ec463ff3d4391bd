#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Entity;
class Random;
}  // namespace eng

namespace game {

// The endless scene's ring of collectables: each one is placed at the next of ten offsets around the player,
// the whole pool at the start and then one every five seconds while play runs.
class PowerUpsController_2 : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  static constexpr int kFirstPoint = 1;
  static constexpr int kPointCount = 10;
  static constexpr float kSpawnDelay = 5.0f;

  eng::Weak<eng::Entity> player;
  // The point 1..10 whose offset the next collectable takes.
  int collectableGenerationPoint = kFirstPoint;
  std::vector<eng::Weak<eng::Entity>> allColletables;

  const eng::ClassInfo& GetClassInfo() const override;

  void InstantiateCollectable();

  // The offset from the player of ring point `point`; some points draw one coordinate at random.
  static glm::vec3 OffsetOfPoint(int point, eng::Random& random);
  // The point after `point`, wrapping from 10 to 1.
  static int NextPoint(int point);

  const glm::vec3& LastSpawnPosition() const { return mInstPosition; }

 protected:
  void Start() override;

 private:
  void PlaceOnRing(eng::Entity& collectable);

  glm::vec3 mInstPosition{0.0f};
};

}  // namespace game
