/*
 * Sorts what enters the chain's trigger by tag. Enemy heads and chains are handled here, with the
 * outcome set by the player's lives and the freezeHealth shield. Anything else is offered to the
 * health pickup rule first and, if that declines it, to the booster and bomb handling.
 */
#include "game/levels/UserChainCollisionManager_Levels.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/HintSets.h"
#include "game/play/FlailControl.h"

namespace game {

const eng::ClassInfo& UserChainCollisionManager_Levels::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<UserChainCollisionManager_Levels>("UserChainCollisionManager_Levels", {}, &RulesClassInfo());
  return info;
}

void UserChainCollisionManager_Levels::OnTriggerEnter(eng::Collider& other) {
  GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  if (!manager || manager->waitForPlayerRaysEntry) return;
  eng::Entity* touched = StillInPlay(other);
  if (!touched) return;
  const std::string& tag = touched->tag();
  eng::Log::Line("Player Chain Collided with : " + tag);
  if (tag == "npc_ball") {
    OnEnemyHead(*touched, *manager);
  } else if (tag == "npc_chain") {
    OnEnemyChain(*touched, *manager);
  } else if (!TakeHealthPickup(tag, *touched, *manager, true)) {
    TakeBoosterOrBomb(tag, *touched, *manager);
  }
}

// With 2 or more lives the head always breaks, and without the shield the player also takes a hit.
// With fewer, an unshielded player takes the hit and gets a hint while the head stays; a shielded
// one breaks it unharmed.
void UserChainCollisionManager_Levels::OnEnemyHead(eng::Entity& head, ModeManager& manager) {
  FlailControl* player = Player();
  if (!player) return;
  const bool frozen = player->freezeHealth;
  if (player->lives >= 2) {
    DestroyEnemy(head, manager);
    if (!frozen) {
      PlaySound(minusPowerAudio);
      player->OnHit();
    }
  } else if (!frozen) {
    player->OnHit();
    manager.DisplayHint(HintSets::RandomFromSetB());
  } else {
    DestroyEnemy(head, manager);
  }
}

// Without the shield, touching an enemy's chain has no effect.
void UserChainCollisionManager_Levels::OnEnemyChain(eng::Entity& chain, ModeManager& manager) {
  if (PlayerFrozen()) DestroyEnemy(chain, manager);
}

void UserChainCollisionManager_Levels::DestroyEnemy(eng::Entity& touched, ModeManager& manager) {
  // The root is taken before Consume gives up the touched entity, because CountKill needs it
  // afterwards.
  eng::Entity& root = *touched.root();
  Consume(touched, npcDestroyParticle);
  PlayKillSound();
  Shake(0.05f, 0.5f);
  CountKill(root, manager);
}

}  // namespace game
