#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Template.h"
#include "game/play/FlailContactRules.h"

namespace eng {
class Animation;
class AudioSource;
class Collider;
class Entity;
}  // namespace eng

namespace game {

class GamePlayManager_Levels;
class I_CameraShake;
class UserControl_Levels;

// On the player's ball: decides what a contact of the ball does, by the tag of the
// entity that enters the ball's trigger volume. Cutting an enemy's chain always
// kills and scores; a head breaks only while the player has health to spare;
// stars, red spiky objects, boosters, bombs and black holes are picked up here.
// NOLINTNEXTLINE(readability-identifier-naming): the game's name
class UserBallCollisionManager_Levels : public FlailContactRules {
 public:
  // Level 1: shown on the first enemy cut down.
  eng::Weak<eng::Entity> enemyFirstHitUIAnimObj;
  // Level 1: plays "HealthbarFirstTimeAnimation" on the first star and the first red spiky object.
  eng::Weak<eng::Animation> healthBarFHAnim;

  const eng::ClassInfo& GetClassInfo() const override;

  // Delayed call: the kills counter text starts following the kills.
  void EnabKillUpdate();

 protected:
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void OnEnemyChain(eng::Entity& chain, GamePlayManager_Levels& manager);
  void OnEnemyHead(eng::Entity& head, GamePlayManager_Levels& manager);
  void OnStar(eng::Entity& star, GamePlayManager_Levels& manager);
  void OnRedSpikyObject(eng::Entity& spiky, GamePlayManager_Levels& manager);
  void OnBlackHole(eng::Entity& blackHole, GamePlayManager_Levels& manager);

  void PlayHealthBarFirstTime();
};

}  // namespace game
