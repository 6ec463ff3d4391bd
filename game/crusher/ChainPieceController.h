#pragma once

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace game {

class I_MoveAndRotate;

// Gives a broken part a random drift through its mover when shown.
class ChainPieceController : public eng::Component {
 public:
  static constexpr float kSpin = 150.0f;  // degrees per second, either way

  eng::Weak<I_MoveAndRotate> mMotionScript;
  bool rotate = false;
  bool translate = false;
  int translateSpeed = 3;
  bool removeParent = false;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
};

}  // namespace game
