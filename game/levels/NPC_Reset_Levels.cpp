/*
 * Switches the whole enemy off when this collider meets one tagged "npc_reset", leaving its entity
 * inactive so the spawner can pick it for a later enemy.
 */
#include "game/levels/NPC_Reset_Levels.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/levels/NPC_AI_Levels.h"

namespace game {

const eng::ClassInfo& NPC_Reset_Levels::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<NPC_Reset_Levels>("NPC_Reset_Levels", {});
  return info;
}

void NPC_Reset_Levels::OnTriggerEnter(eng::Collider& other) {
  if (!other.entity().CompareTag("npc_reset")) return;
  if (NPC_AI_Levels* ai = mAI.Get()) ai->entity().SetActive(false);
}

}  // namespace game
