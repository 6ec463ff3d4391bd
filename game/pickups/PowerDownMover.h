#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// Drifts a level pickup at a constant speed, held while the level game is paused.
class PowerDownMover : public eng::Component {
 public:
  // World units per second along the entity's own axes.
  glm::vec3 translationSpeed{0.0f};

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;
  // Whether the mode's game holds the drift this frame.
  virtual bool Held() const;
};

}  // namespace game
