/*
 * Moves its entity along world -z, scaled by frame time, and deactivates it once z passes below
 * bottomZ.
 */
#include "game/sandbox/SandboxDrifter.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"

namespace game {

void SandboxDrifter::Update() {
  transform().Translate({0.0f, 0.0f, -speed * eng::Engine::Current().time().deltaTime()}, eng::Space::World);
  if (transform().position().z < bottomZ) entity().SetActive(false);
}

}  // namespace game
