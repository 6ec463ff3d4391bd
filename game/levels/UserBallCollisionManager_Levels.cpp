/*
 * Sorts what enters the ball's trigger by tag and applies the matching level rule. Contacts count
 * only while a manager exists and is no longer waiting for the player's entry. Enemy, star, spiky
 * and black hole contacts have their own handlers here, some built on the shared
 * FlailContactRules; other tags go to the booster and bomb handling. First-time flags kept on the
 * manager limit the level 1 introductions to one showing each.
 */
#include "game/levels/UserBallCollisionManager_Levels.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/HintSets.h"
#include "game/play/FlailControl.h"

namespace game {

namespace {

constexpr const char* kHealthBarFirstTimeClip = "HealthbarFirstTimeAnimation";
constexpr float kStarVolumeFactor = 0.4f;

void ShowEntity(const eng::Weak<eng::Entity>& target) {
  if (eng::Entity* e = target.Get()) e->SetActive(true);
}

}  // namespace

const eng::ClassInfo& UserBallCollisionManager_Levels::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<UserBallCollisionManager_Levels>(
      "UserBallCollisionManager_Levels", {{"EnabKillUpdate", &UserBallCollisionManager_Levels::EnabKillUpdate}},
      &RulesClassInfo());
  return info;
}

// Looks the manager up again because this runs a second after the chain hit that queued it.
void UserBallCollisionManager_Levels::EnabKillUpdate() {
  if (GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get()) manager->canUpdateTotalKills = true;
}

void UserBallCollisionManager_Levels::OnTriggerEnter(eng::Collider& other) {
  GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  if (!manager || manager->waitForPlayerRaysEntry) return;
  eng::Entity* touched = StillInPlay(other);
  if (!touched) return;
  const std::string& tag = touched->tag();
  if (tag == "npc_chain") {
    OnEnemyChain(*touched, *manager);
  } else if (tag == "npc_ball") {
    OnEnemyHead(*touched, *manager);
  } else if (tag == "plus_power") {
    OnStar(*touched, *manager);
  } else if (tag == "minus_power") {
    OnRedSpikyObject(*touched, *manager);
  } else if (tag == "blackHole") {
    OnBlackHole(*touched, *manager);
  } else {
    TakeBoosterOrBomb(tag, *touched, *manager);
  }
}

// The break is placed at the enemy's root position, whereas OnEnemyHead uses the head's own. The
// score goes up by one on each call, but the introduction below runs only for the first chain cut
// on level 1.
void UserBallCollisionManager_Levels::OnEnemyChain(eng::Entity& chain, GamePlayManager_Levels& manager) {
  BreakEnemy(chain, chain.root()->transform().position(), manager, star_3Kills.Get());
  eng::Log::Line("Destroy Enemy!");
  manager.UpdateCurrentScore(manager.currentScore + 1);

  if (manager.currentLevel == 1 && !manager.firstTimeEnemyChainHit) {
    manager.firstTimeEnemyChainHit = true;
    ShowEntity(enemyFirstHitUIAnimObj);
    Invoke("EnabKillUpdate", 1.0f);
  }
}

// The hit sound plays before the health check, so it is heard even when the head holds. With 1
// life the player gets a hint and the head stays; with 2 or more it breaks.
void UserBallCollisionManager_Levels::OnEnemyHead(eng::Entity& head, GamePlayManager_Levels& manager) {
  if (Prefs::Get(PrefKeys::kSoundVolume) > 0.0f) head.SendMessage("playHitAudio");
  FlailControl* player = Player();
  if (!player) return;
  if (player->lives < 2) {
    manager.DisplayHint(HintSets::RandomFromSetA());
    return;
  }
  BreakEnemy(head, head.transform().position(), manager, star_3Kills.Get());
}

// The shared star rule runs on every level; only the health bar animation depends on level 1 and
// the flag.
void UserBallCollisionManager_Levels::OnStar(eng::Entity& star, GamePlayManager_Levels& manager) {
  FlailContactRules::OnStar(star, kStarVolumeFactor);
  if (manager.currentLevel == 1 && !manager.firstTimeHealthPlus) {
    manager.firstTimeHealthPlus = true;
    PlayHealthBarFirstTime();
  }
}

void UserBallCollisionManager_Levels::OnRedSpikyObject(eng::Entity& spiky, GamePlayManager_Levels& manager) {
  FlailContactRules::OnRedSpikyObject(spiky, manager, true);
  if (manager.currentLevel == 1 && !manager.firstTimeHealthMinus) {
    manager.firstTimeHealthMinus = true;
    PlayHealthBarFirstTime();
  }
}

// With 2 lives the hole stops rotating and a hint appears; with 3 it is consumed instead. Both
// ways end in OnBlackHoleHit, called last so that the choice rests on the lives held before it.
void UserBallCollisionManager_Levels::OnBlackHole(eng::Entity& blackHole, GamePlayManager_Levels& manager) {
  eng::Log::Line("BlackHole Pick");
  FlailControl* player = Player();
  if (!player) return;
  if (player->lives < 3) {
    // The hole captures the player: it stops spinning and pulls the flail in.
    blackHole.root()->SendMessage("StopRotation");
    manager.DisplayHint(std::string(HintSets::kTeleportal));
  } else {
    Consume(blackHole, powerDownParticle);
  }
  player->OnBlackHoleHit();
}

void UserBallCollisionManager_Levels::PlayHealthBarFirstTime() {
  if (eng::Animation* anim = healthBarFHAnim.Get()) anim->Play(kHealthBarFirstTimeClip);
}

}  // namespace game
