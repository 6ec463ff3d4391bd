#pragma once

#include "engine/core/Component.h"

namespace game {

// One moving element of the conveyor (a cleat or a roller mark): it runs toward +x at one unit a second, turning
// with the distance run, and wraps back to -xPosLimit past xPosLimit.
class ConveyorLine : public eng::Component {
 public:
  static constexpr float kTurnPerUnit = 19.27f;  // degrees

  float xPosLimit = 450.0f;
  bool IsEndlessMode = false;  // NOLINT(readability-identifier-naming): the game's name

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;
};

// Conveyor pause flag of either mode.
bool ConveyorPaused(bool endlessMode);

}  // namespace game
