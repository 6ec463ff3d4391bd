#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace game {

class NPC_AI_Levels;

// Spins a header ball about its own axes, faster as the enclosing enemy's header speed multiplier says.
class Header_rotation : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  glm::vec3 rotationSpeed{0.0f, 0.0f, 90.0f};  // degrees per second
  // The enclosing enemy, found among the ancestors each time the ball is shown (the weapon goes from enemy to
  // enemy); the one set stays when no ancestor is an enemy.
  eng::Weak<NPC_AI_Levels> mNpcAI;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
