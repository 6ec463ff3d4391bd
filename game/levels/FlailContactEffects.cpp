/*
 * Side effects shared by flail contacts, as free functions that get their targets from the caller:
 * removing a touched object, shaking the camera, playing a sound, vibrating and counting a kill.
 * They keep no state here; the kill counts live in the manager. A null shaker, source, player or
 * star skips just its own effect.
 */
#include "game/levels/FlailContactEffects.h"

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Platform.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/UserControl_Levels.h"

namespace game::flail_contact {
namespace {

constexpr int kKillsPerReward = 3;
const glm::vec3 kRewardStarOffset{0.0f, 0.0f, 1.5f};

}  // namespace

void Consume(eng::Entity& touched, const eng::Template& burst) {
  // The whole tree goes, whichever piece was touched. An empty burst skips the particles but not
  // the deactivation.
  eng::Entity& root = *touched.root();
  if (burst) eng::Engine::Current().Instantiate(burst, root.transform().position(), {});
  root.SetActive(false);
}

void Shake(I_CameraShake* shaker, float intensity, float amount) {
  if (!shaker) return;
  shaker->shakeIntensity = intensity;
  shaker->shakeAmount = amount;
}

void PlaySound(eng::AudioSource* source, const eng::AudioClipRef& clip, float factor) {
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  if (volume <= 0.0f || !source || !clip) return;
  source->PlayOneShot(clip, volume * factor);
}

void VibrateIfOn(const GamePlayManager_Levels& manager, long long milliseconds) {
  if (!manager.canDeviceVibrate) return;
  if (eng::Platform* platform = eng::Engine::Current().GetService<eng::Platform>()) platform->Vibrate(milliseconds);
}

void CountKill(eng::Entity& enemyRoot, GamePlayManager_Levels& manager, UserControl_Levels* player,
               eng::Entity* star3Kills) {
  GamePlayManager_Levels::totalKills.ref() += 1;
  manager.rewardKillCounter += 1;
  // Kills one and two leave the counter at 1 and 2 and return here; the third resets it to 0 and
  // gives the reward, while totalKills keeps growing.
  if (manager.rewardKillCounter < kKillsPerReward) return;
  manager.rewardKillCounter = 0;
  if (player) player->ShowAchievementMessagePopUp();
  if (star3Kills) {
    star3Kills->transform().SetPosition(enemyRoot.transform().position() + kRewardStarOffset);
    star3Kills->SetActive(true);
  }
}

}  // namespace game::flail_contact
