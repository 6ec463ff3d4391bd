/*
 * Moves one conveyor element each tick and derives its angle from its position, unless the game
 * mode it belongs to is paused. ConveyorPaused picks that mode's flag and also serves
 * ConveyorLine2.
 */
#include "game/crusher/ConveyorLine.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameManagerSeam.h"

namespace game {

bool ConveyorPaused(bool endlessMode) {
  return endlessMode ? GameManagerSeam::EndlessGamePaused() : GameManagerSeam::LevelGamePaused();
}

const eng::ClassInfo& ConveyorLine::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<ConveyorLine>("ConveyorLine", {});
  return info;
}

// Turning about y is turning in the screen's plane.
void ConveyorLine::Update() {
  if (ConveyorPaused(IsEndlessMode)) return;
  // The wrap drops any overshoot and clears y and z; the step below still applies in the same
  // tick, so with dt 0.02 an element at 450.01 ends at -449.98.
  if (transform().localPosition().x > xPosLimit) transform().SetLocalPosition({-xPosLimit, 0.0f, 0.0f});
  const float dt = eng::Engine::Current().time().deltaTime();
  const glm::vec3 at = transform().localPosition() + glm::vec3(dt, 0.0f, 0.0f);
  transform().SetLocalPosition(at);
  transform().SetLocalEulerAngles({0.0f, at.x * kTurnPerUnit, 0.0f});
}

}  // namespace game
