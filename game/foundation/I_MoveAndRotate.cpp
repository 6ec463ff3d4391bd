/*
 * Turns and moves the entity each frame at fixed speeds, unless Held says otherwise.
 */
#include "game/foundation/I_MoveAndRotate.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

const eng::ClassInfo& I_MoveAndRotate::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_MoveAndRotate>("I_MoveAndRotate", {});
  return info;
}

void I_MoveAndRotate::Update() {
  if (Held()) return;
  const float dt = eng::Engine::Current().time().deltaTime();
  eng::Transform& t = transform();
  // Turning comes first, so the move follows the new axes; 90 degrees per second over 0.1 s turns
  // 9.
  t.Rotate(rotationSpeed * dt, eng::Space::Self);
  t.Translate(translationSpeed * dt, eng::Space::Self);
}

}  // namespace game
