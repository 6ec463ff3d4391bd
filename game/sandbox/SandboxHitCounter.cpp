/*
 * Deactivates each touched entity tagged "sandbox_target", then adds a point if the director still
 * exists; other contacts are ignored.
 */
#include "game/sandbox/SandboxHitCounter.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/sandbox/SandboxDirector.h"

namespace game {

void SandboxHitCounter::OnTriggerEnter(eng::Collider& other) {
  if (!other.entity().CompareTag("sandbox_target")) return;
  other.entity().SetActive(false);
  if (SandboxDirector* d = director.Get()) d->AddPoint();
}

}  // namespace game
