/*
 * Mirrors ConveyorLine for the opposite direction, with its own turn rate and the shared
 * ConveyorPaused check. The angle again follows from x alone, so a pause or uneven ticks cannot
 * make it drift from the position.
 */
#include "game/crusher/ConveyorLine2.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/crusher/ConveyorLine.h"

namespace game {

const eng::ClassInfo& ConveyorLine2::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<ConveyorLine2>("ConveyorLine2", {});
  return info;
}

void ConveyorLine2::Update() {
  if (ConveyorPaused(IsEndlessMode)) return;
  // With xPosLimit at -5, an element at -5.01 restarts at 5.
  if (transform().localPosition().x < xPosLimit) transform().SetLocalPosition({-xPosLimit, 0.0f, 0.0f});
  const float dt = eng::Engine::Current().time().deltaTime();
  const glm::vec3 at = transform().localPosition() - glm::vec3(dt, 0.0f, 0.0f);
  transform().SetLocalPosition(at);
  transform().SetLocalEulerAngles({0.0f, at.x * kTurnPerUnit, 0.0f});
}

}  // namespace game
