#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

// Re-arms the path's boundary volumes half a second after one of them is switched off.
class PathTriggersState : public eng::Component {
 public:
  static constexpr float kRearmDelay = 0.5f;

  std::vector<eng::Weak<eng::Entity>> allPathTriggers;

  void EnableAllTriggers();
  void EnTrig();  // NOLINT(readability-identifier-naming): the game's name

  const eng::ClassInfo& GetClassInfo() const override;
};

}  // namespace game
