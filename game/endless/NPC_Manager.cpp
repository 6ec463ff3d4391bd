/*
 * Brings pooled enemies to life at a steady pace. Start makes the first InstantiateNPC call, and
 * each call schedules the next, so the cycle keeps itself going.
 */
#include "game/endless/NPC_Manager.h"

#include "engine/core/Log.h"
#include "game/endless/GamePlayManager.h"

namespace game {

const eng::ClassInfo& NPC_Manager::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<NPC_Manager>("NPC_Manager", {{"InstantiateNPC", &NPC_Manager::InstantiateNPC}});
  return info;
}

// The delay is the inverse of the rate, read once: a rate of 0.5 gives a delay of 2.
void NPC_Manager::Awake() {
  const GamePlayManager* manager = GamePlayManager::_Instance.get();
  // The loader refuses a rate of 0; a hand-built scene without a manager keeps the default pace.
  if (manager && manager->enemySpawnRate > 0.0f) instantiateDelay = 1.0f / manager->enemySpawnRate;
}

void NPC_Manager::Start() { InstantiateNPC(); }

void NPC_Manager::InstantiateNPC() {
  const GamePlayManager* manager = GamePlayManager::_Instance.get();
  if (manager && manager->InPlay()) ActivateNextInactive();
  eng::Log::Line("NPC INS");
  // Scheduled even when nothing was spawned, otherwise the cycle would end at the first call
  // outside play.
  Invoke("InstantiateNPC", instantiateDelay);
}

void NPC_Manager::ActivateNextInactive() {
  const int count = static_cast<int>(allNPCs.size());
  for (int tries = 0; tries < count; ++tries) {
    if (nextNPC < 0 || nextNPC >= count) nextNPC = 0;
    eng::Entity* npc = allNPCs[static_cast<std::size_t>(nextNPC)].Get();
    if (npc && !npc->activeSelf()) {
      // nextNPC stays on this enemy; the next call steps past it if it is still active.
      npc->SetActive(true);
      return;
    }
    nextNPC = (nextNPC + 1) % count;
  }
}

}  // namespace game
