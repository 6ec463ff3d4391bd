#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/ui/Button.h"

namespace game {

// Shows a level button's lock while the button cannot be pressed, so a reached level reads at a glance.
class LevelButtonLockCover : public eng::Component {
 public:
  eng::Weak<eng::Button> button;
  eng::Weak<eng::Entity> cover;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void LateUpdate() override;
};

}  // namespace game
