#pragma once

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace eng {
class Collider;
}

namespace game {

class NPC_AI_Endless;

// On each endless enemy's reset volume: an enemy that reaches the miss line leaves play and counts as missed.
class NPC_Reset : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  eng::Weak<NPC_AI_Endless> mAI;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
