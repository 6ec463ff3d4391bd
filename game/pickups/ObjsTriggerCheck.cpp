/*
 * Deactivates pickups that enter this trigger. RemovalFor maps the tag to the level of the
 * hierarchy that has to go, and OnTriggerEnter acts on the answer.
 */
#include "game/pickups/ObjsTriggerCheck.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

const eng::ClassInfo& ObjsTriggerCheck::GetClassInfo() const {
  static const eng::ClassInfo info("ObjsTriggerCheck");
  return info;
}

// Tags are compared whole and case-sensitively; one that is not listed gives None, so the entity
// stays in play.
ObjsTriggerCheck::Removal ObjsTriggerCheck::RemovalFor(std::string_view tag) {
  if (tag == "plus_power" || tag == "minus_power") return Removal::Parent;
  if (tag == "pick_power" || tag == "pick_waveBooster" || tag == "pick_bomb" || tag == "blackHole") {
    return Removal::Root;
  }
  return Removal::None;
}

void ObjsTriggerCheck::OnTriggerEnter(eng::Collider& other) {
  eng::Entity& entered = other.entity();
  switch (RemovalFor(entered.tag())) {
    case Removal::Parent:
      // The parent is needed here: without one the entity itself stays active and only a
      // diagnostic is logged.
      if (eng::Entity* parent = entered.parent()) {
        parent->SetActive(false);
      } else {
        eng::Log::Diagnostic("ObjsTriggerCheck: " + entered.name() + " (" + entered.tag() +
                             ") has no parent to remove");
      }
      break;
    case Removal::Root:
      entered.root()->SetActive(false);
      break;
    case Removal::None:
      break;
  }
}

}  // namespace game
