/*
 * Turns its object at rotationSpeed scaled by a multiplier held in an ancestor's component;
 * OnEnable looks that component up and Update only reads it.
 */
#include "game/levels/Header_rotation.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/levels/NPC_AI_Levels.h"

namespace game {

const eng::ClassInfo& Header_rotation::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<Header_rotation>("Header_rotation", {});
  return info;
}

void Header_rotation::OnEnable() {
  // Starts at the parent and stops at the nearest match, so a component on this entity itself is
  // not considered.
  for (eng::Entity* e = entity().parent(); e; e = e->parent()) {
    if (auto* ai = e->GetComponent<NPC_AI_Levels>()) {
      mNpcAI.Reset(ai);
      return;
    }
  }
  if (!mNpcAI.Get()) eng::Log::Diagnostic("Header_rotation: no enclosing NPC_AI_Levels; spinning at the plain rate");
}

void Header_rotation::Update() {
  const NPC_AI_Levels* ai = mNpcAI.Get();
  // The default 90 degrees per second with a multiplier of 2 turns 18 degrees in a 0.1 s tick.
  const float multiplier = ai ? static_cast<float>(ai->headerball_rotSpeed) : 1.0f;
  transform().Rotate(rotationSpeed * multiplier * eng::Engine::Current().time().deltaTime());
}

}  // namespace game
