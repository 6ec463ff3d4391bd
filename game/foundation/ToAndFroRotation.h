#pragma once

#include "engine/core/Component.h"
#include "game/foundation/I_MoveAndRotate.h"

namespace game {

// Reverses a mover's z rotation every `rotInvertTime` seconds.
class ToAndFroRotation : public eng::Component {
 public:
  eng::Weak<I_MoveAndRotate> mRotScr;
  float rotInvertTime = 5.0f;

  void InvertRotDirection();

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;
};

}  // namespace game
