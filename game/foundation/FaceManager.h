#pragma once

#include "engine/core/Component.h"

namespace game {

// Cancels its root's heading, so the face keeps upright while the root turns.
class FaceManager : public eng::Component {
 public:
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;
};

}  // namespace game
