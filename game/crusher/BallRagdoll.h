#pragma once

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace game {

class I_MoveAndRotate;

// A broken-off ball that leaves its owner and rolls away on its own heading.
class BallRagdoll : public eng::Component {
 public:
  static constexpr float kRollSpeed = 5.0f;

  eng::Weak<I_MoveAndRotate> mMotionScript;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
};

}  // namespace game
