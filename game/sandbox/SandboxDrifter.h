#pragma once

#include "engine/core/Component.h"

namespace game {

// Drifts down the playfield and returns to its pool below the bottom edge.
class SandboxDrifter : public eng::Component {
 public:
  float speed = 2.0f;
  float bottomZ = -8.0f;

 protected:
  void Update() override;
};

}  // namespace game
