/*
 * Contact rules for the boosters and the bomb, plus the helpers that other contact rules can build
 * on. Each pickup handler first consumes the touched object, then applies its effect to the player
 * along with a camera shake. Scene objects are looked up at the moment of use, and one that is
 * gone skips only its own effect.
 */
#include "game/levels/FlailContactRules.h"

#include <glm/glm.hpp>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/HintSets.h"
#include "game/levels/KillReward.h"
#include "game/levels/UserControl_Levels.h"

namespace game {
namespace {

// Passed to the player's FreezeHealthForSecs by the power booster.
constexpr float kBoosterFreezeSeconds = 6.0f;

}  // namespace

const eng::ClassInfo& FlailContactRules::RulesClassInfo() {
  // A function-local static, so one ClassInfo is built on the first call and the returned
  // reference stays valid.
  static const eng::ClassInfo info("FlailContactRules");
  return info;
}

void FlailContactRules::OnPowerBooster(eng::Entity& booster) {
  eng::Log::Line("Power Booster!");
  Consume(booster, powerBoostParticle);
  if (eng::Entity* effect = lighteningEffect.Get()) effect->SetActive(true);
  if (UserControl_Levels* player = Player()) player->FreezeHealthForSecs(kBoosterFreezeSeconds);
  PlaySound(powerBoostAudio);
  Shake(0.05f, 0.75f);
}

void FlailContactRules::OnWaveBooster(eng::Entity& booster) {
  eng::Log::Line("Wave");
  Consume(booster, waveBoostParticle);
  if (UserControl_Levels* player = Player()) player->CreateDestructiveWave();
  PlaySound(waveBoostAudio);
  Shake(0.05f, 0.25f);
}

void FlailContactRules::OnBomb(eng::Entity& bomb, GamePlayManager_Levels& manager) {
  eng::Log::Line("Bomb Pick");
  // The bomb's root is already inactive when the player's OnBombPick runs below.
  Consume(bomb, bombPickParticle);
  Shake(0.1f, 0.3f);
  manager.DisplayHint(std::string(HintSets::kDeadlyBombs));
  if (UserControl_Levels* player = Player()) player->OnBombPick();
}

void FlailContactRules::CountKill(eng::Entity& enemyRoot, GamePlayManager_Levels& manager) {
  CountRewardKill(enemyRoot, manager, Player(), star_3Kills.Get());
}

void FlailContactRules::Consume(eng::Entity& touched, const eng::Template& burst) {
  // Contacts can report a child piece, so the root supplies the burst position and is the entity
  // that is switched off.
  eng::Entity& root = *touched.root();
  if (burst) eng::Engine::Current().Instantiate(burst, root.transform().position(), {});
  root.SetActive(false);
}

void FlailContactRules::Shake(float intensity, float amount) {
  I_CameraShake* shaker = mCameraShakerScript.Get();
  if (!shaker) return;
  shaker->shakeIntensity = intensity;
  shaker->shakeAmount = amount;
}

void FlailContactRules::PlaySound(const eng::AudioClipRef& clip, float factor) {
  // The stored volume is read for each sound, so a changed setting counts from the next one. A
  // stored 0.5 with factor 0.5 plays at 0.25.
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  eng::AudioSource* source = mAudSrc.Get();
  if (volume <= 0.0f || !source || !clip) return;
  source->PlayOneShot(clip, volume * factor);
}

void FlailContactRules::VibrateIfOn(const GamePlayManager_Levels& manager, long long milliseconds) {
  if (!manager.canDeviceVibrate) return;
  if (eng::Platform* platform = eng::Engine::Current().GetService<eng::Platform>()) platform->Vibrate(milliseconds);
}

bool FlailContactRules::PlayerFrozen() const {
  // Without a player the answer is false, so callers need no null check of their own.
  const UserControl_Levels* player = Player();
  return player && player->freezeHealth;
}

}  // namespace game
