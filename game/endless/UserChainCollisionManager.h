#pragma once

#include "game/play/FlailContactRules.h"

namespace eng {
class Collider;
class Entity;
}  // namespace eng

namespace game {

class GamePlayManager;

// On the player's chain in the endless scene. Unlike the level chain the shield saves no enemy from the
// rules: a head on the chain always costs a point (and dies with the blow while two remain), and an enemy's
// chain on the player's chain does nothing.
class UserChainCollisionManager : public FlailContactRules {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void OnEnemyHead(eng::Entity& head, GamePlayManager& manager);
};

}  // namespace game
