#pragma once

#include "engine/core/Component.h"

namespace game {

// Turns its entity about the vertical axis at a steady rate.
class SandboxSpinner : public eng::Component {
 public:
  float degreesPerSecond = 180.0f;

  const eng::ClassInfo& GetClassInfo() const override;
  void Reverse() { degreesPerSecond = -degreesPerSecond; }

 protected:
  void Update() override;
};

}  // namespace game
