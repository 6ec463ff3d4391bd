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
  if (GameManagerSeam::LevelGamePaused()) return;
  transform().Translate(translationSpeed * eng::Engine::Current().time().deltaTime(), eng::Space::Self);
}

}  // namespace game
