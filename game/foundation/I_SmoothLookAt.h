#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace game {

// Turns toward `target`, eased by `damping` when `smooth` is set.
class I_SmoothLookAt : public eng::Component {
 public:
  eng::Weak<eng::Entity> target;
  float damping = 6.0f;
  bool smooth = true;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void LateUpdate() override;
};

}  // namespace game
