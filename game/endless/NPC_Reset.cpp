/*
 * Retires an enemy whose volume enters a trigger tagged "npc_reset" and reports the miss to the
 * endless manager.
 */
#include "game/endless/NPC_Reset.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/endless/GamePlayManager.h"
#include "game/endless/NPC_AI_Endless.h"

namespace game {

const eng::ClassInfo& NPC_Reset::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<NPC_Reset>("NPC_Reset", {});
  return info;
}

void NPC_Reset::OnTriggerEnter(eng::Collider& other) {
  if (!other.entity().CompareTag("npc_reset")) return;
  NPC_AI_Endless* ai = mAI.Get();
  // An enemy already inactive, for example one cut down earlier, must not count as missed too.
  if (!ai || !ai->entity().activeSelf()) return;
  ai->entity().SetActive(false);
  if (GamePlayManager* manager = GamePlayManager::_Instance.get()) manager->OnNPC_missed();
}

}  // namespace game
