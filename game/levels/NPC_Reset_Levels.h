#pragma once

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Collider;
}

namespace game {

class NPC_AI_Levels;

// On a collider of each enemy: an enemy that reaches the reset line below the
// playfield goes back to its pool, uncounted.
class NPC_Reset_Levels : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  eng::Weak<NPC_AI_Levels> mAI;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
