/*
 * Moves the entity a step of speed times frame time along its local x each frame, and flips
 * direction once a limit has been reached.
 */
#include "game/foundation/I_RightLeft.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameManagerSeam.h"

namespace game {

const eng::ClassInfo& I_RightLeft::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_RightLeft>("I_RightLeft", {});
  return info;
}

void I_RightLeft::Update() {
  if (GameManagerSeam::BossGamePaused()) return;
  const float step = speed * eng::Engine::Current().time().deltaTime();
  glm::vec3 p = transform().localPosition();
  if (moveRight) {
    if (p.x < moveValue) {
      p.x += step;
    } else {
      // The turning frame only flips the flag, so x can pass the limit by less than one step.
      moveRight = false;
    }
  } else {
    if (p.x > -moveValue) {
      p.x -= step;
    } else {
      moveRight = true;
    }
  }
  transform().SetLocalPosition(p);
}

}  // namespace game
