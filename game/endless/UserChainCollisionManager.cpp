/*
 * Handles contacts of the player's chain in the endless scene, with the same entry checks as the
 * ball: a manager must exist and StillInPlay must accept the collider. An enemy head goes to
 * OnEnemyHead, anything else is offered to the shared pickup rules, health first.
 */
#include "game/endless/UserChainCollisionManager.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/endless/GamePlayManager.h"
#include "game/levels/HintSets.h"
#include "game/play/FlailControl.h"

namespace game {

namespace {

constexpr long long kHeadOnChainVibrationMs = 500;

}  // namespace

const eng::ClassInfo& UserChainCollisionManager::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<UserChainCollisionManager>("UserChainCollisionManager", {}, &RulesClassInfo());
  return info;
}

void UserChainCollisionManager::OnTriggerEnter(eng::Collider& other) {
  GamePlayManager* manager = GamePlayManager::_Instance.get();
  eng::Entity* touched = manager ? StillInPlay(other) : nullptr;
  if (!touched) return;
  const std::string& tag = touched->tag();
  eng::Log::Line("Player Chain Collided with : " + tag);
  if (tag == "npc_ball") {
    OnEnemyHead(*touched, *manager);
  } else if (!TakeHealthPickup(tag, *touched, *manager, false)) {
    TakeBoosterOrBomb(tag, *touched, *manager);
  }
}

void UserChainCollisionManager::OnEnemyHead(eng::Entity& head, GamePlayManager& manager) {
  FlailControl* player = Player();
  if (!player) return;
  // Tested before any OnHit call, as that lowers lives. At 1 the head is left alone and the hit
  // ends the run; the return keeps the player from being hit a second time below. At 2 the head is
  // destroyed and one life remains.
  if (player->lives < 2) {
    player->OnHit();
    manager.DisplayHint(HintSets::RandomFromSetB());
    return;
  }
  Consume(head, npcDestroyParticle);
  GamePlayManager::totalKills.ref() += 1;
  PlayKillSound();
  VibrateIfOn(manager, kHeadOnChainVibrationMs);
  Shake(0.05f, 0.5f);
  PlaySound(minusPowerAudio);
  player->OnHit();
}

}  // namespace game
