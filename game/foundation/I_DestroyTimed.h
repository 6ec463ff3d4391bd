#pragma once

#include "engine/core/Component.h"

namespace game {

// Destroys its entity `timeDelay` seconds after each activation.
class I_DestroyTimed : public eng::Component {
 public:
  float timeDelay = 0.0f;

  void DestroyMe();

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
};

}  // namespace game
