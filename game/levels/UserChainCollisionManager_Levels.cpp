#include "game/levels/UserChainCollisionManager_Levels.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/Prefs.h"
#include "game/levels/FlailContactEffects.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/HintSets.h"
#include "game/levels/UserControl_Levels.h"

namespace game {

namespace {

constexpr float kBoosterFreezeSeconds = 6.0f;
constexpr long long kRedSpikyVibrationMs = 250;

}  // namespace

const eng::ClassInfo& UserChainCollisionManager_Levels::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<UserChainCollisionManager_Levels>("UserChainCollisionManager_Levels", {});
  return info;
}

void UserChainCollisionManager_Levels::OnTriggerEnter(eng::Collider& other) {
  GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
  if (!manager || manager->waitForPlayerRaysEntry) return;
  eng::Entity& touched = other.entity();
  // An earlier contact of this frame may already have returned the object to its pool.
  if (!touched.activeInHierarchy()) return;

  const std::string& tag = touched.tag();
  eng::Log::Line("Player Chain Collided with : " + tag);
  if (tag == "npc_ball") {
    OnEnemyHead(touched, *manager);
  } else if (tag == "npc_chain") {
    OnEnemyChain(touched, *manager);
  } else if (tag == "plus_power") {
    OnStar(touched);
  } else if (tag == "minus_power") {
    OnRedSpikyObject(touched, *manager);
  } else if (tag == "pick_power") {
    OnPowerBooster(touched);
  } else if (tag == "pick_waveBooster") {
    OnWaveBooster(touched);
  } else if (tag == "pick_bomb") {
    OnBomb(touched, *manager);
  }
}

void UserChainCollisionManager_Levels::OnEnemyHead(eng::Entity& head, GamePlayManager_Levels& manager) {
  UserControl_Levels* player = Player();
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

void UserChainCollisionManager_Levels::OnEnemyChain(eng::Entity& chain, GamePlayManager_Levels& manager) {
  if (PlayerFrozen()) DestroyEnemy(chain, manager);
}

void UserChainCollisionManager_Levels::OnStar(eng::Entity& star) {
  Consume(star, powerUpParticle);
  if (UserControl_Levels* player = Player()) player->AddHealthPoint();
  PlaySound(plusPowerAudio);
}

void UserChainCollisionManager_Levels::OnRedSpikyObject(eng::Entity& spiky, GamePlayManager_Levels& manager) {
  Consume(spiky, powerDownParticle);
  UserControl_Levels* player = Player();
  if (!player || player->freezeHealth) return;
  VibrateIfOn(manager, kRedSpikyVibrationMs);
  PlaySound(minusPowerAudio);
  manager.DisplayHint(std::string(HintSets::kRedSpikyObjects));
  player->OnHit();
}

void UserChainCollisionManager_Levels::OnPowerBooster(eng::Entity& booster) {
  eng::Log::Line("Power Booster!");
  Consume(booster, powerBoostParticle);
  if (eng::Entity* effect = lighteningEffect.Get()) effect->SetActive(true);
  if (UserControl_Levels* player = Player()) player->FreezeHealthForSecs(kBoosterFreezeSeconds);
  PlaySound(powerBoostAudio);
  Shake(0.05f, 0.75f);
}

void UserChainCollisionManager_Levels::OnWaveBooster(eng::Entity& booster) {
  eng::Log::Line("Wave");
  Consume(booster, waveBoostParticle);
  if (UserControl_Levels* player = Player()) player->CreateDestructiveWave();
  PlaySound(waveBoostAudio);
  Shake(0.05f, 0.25f);
}

void UserChainCollisionManager_Levels::OnBomb(eng::Entity& bomb, GamePlayManager_Levels& manager) {
  eng::Log::Line("Bomb Pick");
  Consume(bomb, bombPickParticle);
  Shake(0.1f, 0.3f);
  manager.DisplayHint(std::string(HintSets::kDeadlyBombs));
  if (UserControl_Levels* player = Player()) player->OnBombPick();
}

void UserChainCollisionManager_Levels::DestroyEnemy(eng::Entity& touched, GamePlayManager_Levels& manager) {
  eng::Entity& root = *touched.root();
  Consume(touched, npcDestroyParticle);
  PlayKillSound();
  Shake(0.05f, 0.5f);
  CountKill(root, manager);
}

void UserChainCollisionManager_Levels::CountKill(eng::Entity& enemyRoot, GamePlayManager_Levels& manager) {
  flail_contact::CountKill(enemyRoot, manager, Player(), star_3Kills.Get());
}

void UserChainCollisionManager_Levels::PlayKillSound() {
  // The rules trust the list to be filled; a scene without kill clips stays silent here.
  if (npcKillAudios.empty()) return;
  // Which clip sounds is only feedback, so the draw leaves the game's stream alone.
  const int pick = eng::Engine::Current().effectsRandom().Range(0, static_cast<int>(npcKillAudios.size()));
  PlaySound(npcKillAudios[static_cast<std::size_t>(pick)]);
}

bool UserChainCollisionManager_Levels::PlayerFrozen() const {
  const UserControl_Levels* player = Player();
  return player && player->freezeHealth;
}

void UserChainCollisionManager_Levels::Consume(eng::Entity& touched, const eng::Template& burst) {
  flail_contact::Consume(touched, burst);
}

void UserChainCollisionManager_Levels::Shake(float intensity, float amount) {
  flail_contact::Shake(mCameraShakerScript.Get(), intensity, amount);
}

void UserChainCollisionManager_Levels::PlaySound(const eng::AudioClipRef& clip, float factor) {
  flail_contact::PlaySound(mAudSrc.Get(), clip, factor);
}

void UserChainCollisionManager_Levels::VibrateIfOn(const GamePlayManager_Levels& manager, long long milliseconds) {
  flail_contact::VibrateIfOn(manager, milliseconds);
}

}  // namespace game
