#pragma once

#include "engine/core/Component.h"

namespace game {

// Detaches its entity from its parent when activated, keeping the world pose.
class I_NullParent : public eng::Component {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
};

}  // namespace game
