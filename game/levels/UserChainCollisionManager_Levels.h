#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Template.h"
#include "game/play/FlailContactRules.h"

namespace eng {
class AudioSource;
class Collider;
class Entity;
}  // namespace eng

namespace game {

class ModeManager;
class I_CameraShake;

// On the player's chain: decides what a contact of the chain does, by the tag of
// the entity that enters the chain's trigger volume. An enemy head on the chain
// costs health (and breaks while health is to spare); under the booster shield the
// chain breaks every enemy it touches. Enemies broken here leave no break pieces
// and add nothing to the level score, but count as kills.
// NOLINTNEXTLINE(readability-identifier-naming): the game's name
class UserChainCollisionManager_Levels : public FlailContactRules {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void OnEnemyHead(eng::Entity& head, ModeManager& manager);
  void OnEnemyChain(eng::Entity& chain, ModeManager& manager);

  // Returns the enemy to its pool (no break pieces) and counts the kill.
  void DestroyEnemy(eng::Entity& touched, ModeManager& manager);
};

}  // namespace game
