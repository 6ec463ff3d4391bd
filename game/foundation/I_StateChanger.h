#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace game {

// Activates or deactivates `targetObject` `timeDelay` seconds after a moment of
// its own life chosen by `action`.
class I_StateChanger : public eng::Component {
 public:
  enum class Action {
    ActivateOnAwake = 0,
    ActivateOnStart = 1,
    ActivateOnEnable = 2,
    ActivateOnDisable = 3,
    DeactivateOnAwake = 4,
    DeactivateOnStart = 5,
    DeactivateOnEnable = 6,
    DeactivateOnDisable = 7,
  };

  Action action = Action::ActivateOnAwake;
  float timeDelay = 0.0f;
  eng::Weak<eng::Entity> targetObject;

  void ActivateObject();
  void DeactivateObject();

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ScheduleIf(Action activate, Action deactivate);
};

}  // namespace game
