#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"

namespace game {

// The control help of the level-1 tutorial: half a second after it is first shown it brings up the help for
// the control scheme chosen in the settings.
class ControlTutorialObjManagaer : public eng::Component {  // NOLINT(readability-identifier-naming): the game's name
 public:
  static constexpr float kHelpDelay = 0.5f;

  eng::Weak<eng::Entity> touchObj;
  eng::Weak<eng::Entity> joystickObj;

  const eng::ClassInfo& GetClassInfo() const override;

  void enabControlHelp();  // NOLINT(readability-identifier-naming): the game's name

 protected:
  void Start() override;
};

}  // namespace game
