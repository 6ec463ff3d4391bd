#pragma once

#include "engine/core/Component.h"

namespace game {

// The return run of the conveyor: toward -x at one unit a second; xPosLimit is the negative end, past which the
// element wraps to -xPosLimit.
class ConveyorLine2 : public eng::Component {
 public:
  static constexpr float kTurnPerUnit = 18.181818f;  // degrees

  float xPosLimit = 450.0f;
  bool IsEndlessMode = false;  // NOLINT(readability-identifier-naming): the game's name

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;
};

}  // namespace game
