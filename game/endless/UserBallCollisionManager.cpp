/*
 * Decides what happens when the player's ball touches something in the endless scene.
 * OnTriggerEnter is the single entry: it needs a manager and an entity that StillInPlay accepts,
 * then picks a handler by tag. Enemy and black hole contacts end in calls on the player's
 * FlailControl or in the shared contact rules, which also handle pickups.
 */
#include "game/endless/UserBallCollisionManager.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/endless/GamePlayManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/HintSets.h"
#include "game/play/FlailControl.h"
#include "game/play/KillReward.h"

namespace game {

// An empty list, or one whose stars are all on show or gone, gives nullptr, and the caller passes
// that on as it is.
eng::Entity* FirstFreeStar(const std::vector<eng::Weak<eng::Entity>>& stars) {
  for (const auto& star : stars) {
    eng::Entity* entity = star.Get();
    if (entity && !entity->activeSelf()) return entity;
  }
  return nullptr;
}

const eng::ClassInfo& UserBallCollisionManager::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<UserBallCollisionManager>("UserBallCollisionManager", {}, &RulesClassInfo());
  return info;
}

void UserBallCollisionManager::OnTriggerEnter(eng::Collider& other) {
  GamePlayManager* manager = GamePlayManager::_Instance.get();
  eng::Entity* touched = manager ? StillInPlay(other) : nullptr;
  if (!touched) return;
  const std::string& tag = touched->tag();
  if (tag == "npc_chain") {
    OnEnemyChain(*touched, *manager);
  } else if (tag == "npc_ball") {
    OnEnemyHead(*touched, *manager);
  } else if (tag == "blackHole") {
    OnBlackHole(*touched, *manager);
  } else if (tag == "pick_diamond") {
    OnDiamond(*touched);
  } else if (!TakeHealthPickup(tag, *touched, *manager, false)) {
    // TakeHealthPickup both tests the tag and does the work, so boosters and bombs are tried only
    // after it returns false.
    TakeBoosterOrBomb(tag, *touched, *manager);
  }
}

void UserBallCollisionManager::OnEnemyChain(eng::Entity& chain, GamePlayManager& manager) {
  BreakEnemy(chain, chain.root()->transform().position(), manager, FirstFreeStar(allStars_3Kill));
  eng::Log::Line("Destroy Enemy!");
}

void UserBallCollisionManager::OnEnemyHead(eng::Entity& head, GamePlayManager& manager) {
  if (Prefs::Get(PrefKeys::kSoundVolume) > 0.0f) head.SendMessage("playHitAudio");
  FlailControl* player = Player();
  if (!player) return;
  // Lives are read before OnHit lowers them. With 2 the head dies and the player drops to 1; with
  // 1 the enemy stays, a hint is shown and the hit is the last one.
  if (player->lives >= 2) {
    eng::Entity& root = *head.root();
    // The message goes out while the enemy is still active; NPC_AI_Endless answers it by showing
    // the break pieces, and only then is the root hidden.
    root.SendMessage("OnDestroy");
    root.SetActive(false);
    Shake(0.05f, 0.5f);
    GamePlayManager::totalKills.ref() += 1;
  } else {
    manager.DisplayHint(HintSets::RandomFromSetB());
  }
  player->OnHit();
}

void UserBallCollisionManager::OnBlackHole(eng::Entity& blackHole, GamePlayManager& manager) {
  eng::Log::Line("BlackHole Pick");
  blackHole.root()->SendMessage("StopRotation");
  manager.DisplayHint(std::string(HintSets::kTeleportal));
  if (FlailControl* player = Player()) player->OnBlackHoleHit();
}

void UserBallCollisionManager::OnDiamond(eng::Entity& diamond) {
  eng::Entity& root = *diamond.root();
  CollectDiamond(root, root.transform().position(), diamondPickParticle, diamondPickAudio, diamondBarAnim.Get());
}

}  // namespace game
