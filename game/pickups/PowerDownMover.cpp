/*
 * Moves its entity every frame by translationSpeed times the frame's delta time, unless Held()
 * reports a pause; a subclass can override Held() to follow another pause flag.
 */
#include "game/pickups/PowerDownMover.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameManagerSeam.h"

namespace game {

const eng::ClassInfo& PowerDownMover::GetClassInfo() const {
  static const eng::ClassInfo info("PowerDownMover");
  return info;
}

void PowerDownMover::Update() {
  if (Held()) return;
  transform().Translate(translationSpeed * eng::Engine::Current().time().deltaTime(), eng::Space::Self);
}

bool PowerDownMover::Held() const { return GameManagerSeam::LevelGamePaused(); }

}  // namespace game
