/*
 * Turns a touch by the player's ball or chain into its effects: the touched root is deactivated,
 * and bursts, sound, shake, hints and player calls follow. Derived rules pass a contact's tag to
 * the Take methods, which answer false for tags they don't handle so the caller can try its own.
 * Player, shaker, audio source and bursts are optional here, and a missing one drops only its own
 * effect, except that a red spiky object does nothing more without a player. BreakEnemy and
 * CountKill both feed CountRewardKill.
 */
#include "game/play/FlailContactRules.h"

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/I_Vibration.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/HintSets.h"
#include "game/play/FlailControl.h"
#include "game/play/KillReward.h"
#include "game/play/ModeManager.h"

namespace game {
namespace {

constexpr float kBoosterFreezeSeconds = 6.0f;

}  // namespace

const eng::ClassInfo& FlailContactRules::RulesClassInfo() {
  static const eng::ClassInfo info("FlailContactRules");
  return info;
}

void FlailContactRules::OnPowerBooster(eng::Entity& booster) {
  eng::Log::Line("Power Booster!");
  Consume(booster, powerBoostParticle);
  if (eng::Entity* effect = lighteningEffect.Get()) effect->SetActive(true);
  // The shield lasts 6 seconds; while freezeHealth holds, PlayerFrozen reports true.
  if (FlailControl* player = Player()) player->FreezeHealthForSecs(kBoosterFreezeSeconds);
  PlaySound(powerBoostAudio);
  Shake(0.05f, 0.75f);
}

void FlailContactRules::OnWaveBooster(eng::Entity& booster) {
  eng::Log::Line("Wave");
  Consume(booster, waveBoostParticle);
  if (FlailControl* player = Player()) player->CreateDestructiveWave();
  PlaySound(waveBoostAudio);
  Shake(0.05f, 0.25f);
}

void FlailContactRules::OnBomb(eng::Entity& bomb, ModeManager& manager) {
  eng::Log::Line("Bomb Pick");
  Consume(bomb, bombPickParticle);
  Shake(0.1f, 0.3f);
  manager.DisplayHint(std::string(HintSets::kDeadlyBombs));
  if (FlailControl* player = Player()) player->OnBombPick();
}

void FlailContactRules::OnStar(eng::Entity& star, float volumeFactor) {
  Consume(star, powerUpParticle);
  if (FlailControl* player = Player()) player->AddHealthPoint();
  PlaySound(plusPowerAudio, volumeFactor);
}

void FlailContactRules::OnRedSpikyObject(eng::Entity& spiky, ModeManager& manager, bool onlyUnshielded) {
  // The object is consumed before the shield is checked, so it disappears even when the touch does
  // no harm.
  Consume(spiky, powerDownParticle);
  FlailControl* player = Player();
  // With onlyUnshielded false, a shielded player still gets the buzz, sound and hint, and OnHit is
  // called.
  if (!player || (onlyUnshielded && player->freezeHealth)) return;
  VibrateIfOn(manager, kRedSpikyVibrationMs);
  PlaySound(minusPowerAudio);
  manager.DisplayHint(std::string(HintSets::kRedSpikyObjects));
  player->OnHit();
}

eng::Entity* FlailContactRules::StillInPlay(eng::Collider& other) {
  // One frame can report several contacts with the same object. The first deactivates its root, so
  // later ones find it inactive and get nullptr, which keeps a pickup or kill from counting twice.
  eng::Entity& touched = other.entity();
  return touched.activeInHierarchy() ? &touched : nullptr;
}

bool FlailContactRules::TakeBoosterOrBomb(const std::string& tag, eng::Entity& touched, ModeManager& manager) {
  if (tag == "pick_power") {
    OnPowerBooster(touched);
  } else if (tag == "pick_waveBooster") {
    OnWaveBooster(touched);
  } else if (tag == "pick_bomb") {
    OnBomb(touched, manager);
  } else {
    return false;
  }
  return true;
}

bool FlailContactRules::TakeHealthPickup(const std::string& tag, eng::Entity& touched, ModeManager& manager,
                                         bool spikyOnlyUnshielded) {
  if (tag == "plus_power") {
    OnStar(touched, 1.0f);
  } else if (tag == "minus_power") {
    OnRedSpikyObject(touched, manager, spikyOnlyUnshielded);
  } else {
    return false;
  }
  return true;
}

void FlailContactRules::BreakEnemy(eng::Entity& touched, const glm::vec3& burstAt, ModeManager& manager,
                                   eng::Entity* star) {
  eng::Entity& root = *touched.root();
  // The message goes out while the root is still active. Deactivating it runs OnDisable, where an
  // EnemyFlail clears a borrowed weapon's break slots, so the pieces have to be shown before that.
  root.SendMessage("OnDestroy");
  root.SetActive(false);
  if (npcDestroyParticle) eng::Engine::Current().Instantiate(npcDestroyParticle, burstAt, {});
  Shake(0.05f, 0.5f);
  CountRewardKill(root, manager, Player(), star);
}

// Counts a kill without breaking the enemy, and shows the reward with this component's own star;
// BreakEnemy takes its star from the caller.
void FlailContactRules::CountKill(eng::Entity& enemyRoot, ModeManager& manager) {
  CountRewardKill(enemyRoot, manager, Player(), star_3Kills.Get());
}

void FlailContactRules::CollectDiamond(eng::Entity& diamond, const glm::vec3& at, const eng::Template& burst,
                                       const eng::AudioClipRef& sound, eng::Animation* counterBlink) {
  if (burst) eng::Engine::Current().Instantiate(burst, at, {});
  // Only the diamond entity itself is deactivated, not its root as in Consume, so whatever it is
  // grouped under stays in play.
  diamond.SetActive(false);
  // The total is read and written back through Prefs on each pickup, so no running count is held
  // here.
  Prefs::Set(PrefKeys::kTotalDiamonds, Prefs::Get(PrefKeys::kTotalDiamonds) + 1);
  PlaySound(sound);
  if (counterBlink) counterBlink->Play("DiamondBarBlink Animation");
}

void FlailContactRules::Consume(eng::Entity& touched, const eng::Template& burst) {
  // The collider may sit on a child, so both the burst position and the deactivation use the root,
  // taking the whole object out of play.
  eng::Entity& root = *touched.root();
  if (burst) eng::Engine::Current().Instantiate(burst, root.transform().position(), {});
  root.SetActive(false);
}

void FlailContactRules::Shake(float intensity, float amount) {
  I_CameraShake* shaker = mCameraShakerScript.Get();
  if (!shaker) return;
  // The values are set, not added: a second shake replaces the first, even when it is weaker.
  shaker->shakeIntensity = intensity;
  shaker->shakeAmount = amount;
}

void FlailContactRules::PlaySound(const eng::AudioClipRef& clip, float factor) {
  // The volume is read on every call, so a changed setting applies to the next sound. A stored 0.8
  // with factor 0.5 plays at 0.4.
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  eng::AudioSource* source = mAudSrc.Get();
  if (volume <= 0.0f || !source || !clip) return;
  source->PlayOneShot(clip, volume * factor);
}

void FlailContactRules::VibrateIfOn(const ModeManager& manager, long long milliseconds) {
  // The manager's flag gates each vibration, so callers need not check it themselves.
  if (!manager.canDeviceVibrate) return;
  I_Vibration::Vibrate(milliseconds);
}

void FlailContactRules::PlayKillSound() {
  // The rules trust the list to be filled; a scene without kill clips stays silent here.
  if (npcKillAudios.empty()) return;
  // Which clip sounds is only feedback, so the draw leaves the game's stream alone.
  const int pick = eng::Engine::Current().effectsRandom().Range(0, static_cast<int>(npcKillAudios.size()));
  PlaySound(npcKillAudios[static_cast<std::size_t>(pick)]);
}

bool FlailContactRules::PlayerFrozen() const {
  const FlailControl* player = Player();
  // Without a player the answer is false, the same as for an unshielded one.
  return player && player->freezeHealth;
}

}  // namespace game
