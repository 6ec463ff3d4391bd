/*
 * Moves the entity a step of speed times frame time along its local y each frame, reversing once a
 * limit has been reached.
 */
#include "game/foundation/I_UpDown.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameManagerSeam.h"

namespace game {

const eng::ClassInfo& I_UpDown::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_UpDown>("I_UpDown", {});
  return info;
}

void I_UpDown::Update() {
  if (GameManagerSeam::BossGamePaused()) return;
  // At speed 0.25 the default span from -0.5 to 0.5 takes about four seconds each way.
  const float step = speed * eng::Engine::Current().time().deltaTime();
  glm::vec3 p = transform().localPosition();
  if (moveUp) {
    if (p.y < moveValue) {
      p.y += step;
    } else {
      moveUp = false;
    }
  } else {
    if (p.y > -moveValue) {
      p.y -= step;
    } else {
      moveUp = true;
    }
  }
  transform().SetLocalPosition(p);
}

}  // namespace game
