#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace game {

// Trails `target` at `distance` behind and `height` above it, easing its heading
// (the shorter way round) and its height; then looks at the target.
class I_SmoothFollow : public eng::Component {
 public:
  // Scene settings.
  eng::Weak<eng::Entity> target;
  float distance = 10.0f;
  float height = 5.0f;
  float rotationDamping = 2.0f;
  float heightDamping = 3.0f;
  float additionalYrotationValue = 0.0f;  // degrees added to the target's heading

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void LateUpdate() override;
};

}  // namespace game
