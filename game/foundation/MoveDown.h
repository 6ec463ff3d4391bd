#pragma once

#include "engine/core/Component.h"
#include "game/foundation/I_MoveAndRotate.h"

namespace game {

// Holds a mover still for the first 1.5 s of the scene.
class MoveDown : public eng::Component {
 public:
  static constexpr float kHoldSeconds = 1.5f;

  eng::Weak<I_MoveAndRotate> mMoverScript;

  void MoveNow();

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;
};

}  // namespace game
