#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// Steady rotation and motion about and along its own axes.
class I_MoveAndRotate : public eng::Component {
 public:
  glm::vec3 rotationSpeed{0.0f};     // degrees per second
  glm::vec3 translationSpeed{0.0f};  // units per second

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;
  // A frame in which this returns true leaves the entity where it is.
  virtual bool Held() const { return false; }
};

}  // namespace game
