#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace game {

// Logs the screen position of an enemy each tick, for placing the tutorial arrow.
class TutorialArrowPosition : public eng::Component {
 public:
  eng::Weak<eng::Entity> NPC;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;
};

}  // namespace game
