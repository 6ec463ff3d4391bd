#include "game/pickups/DestructiveWave.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/foundation/I_CameraShake.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/play/FlailControl.h"
#include "game/play/KillReward.h"

namespace game {
namespace {

constexpr float kKillShakeAmount = 0.5f;

bool IsEnemyPart(const std::string& tag) { return tag == "npc_chain" || tag == "npc_ball"; }

}  // namespace

const eng::ClassInfo& DestructiveWave::GetClassInfo() const {
  static const eng::ClassInfo info("DestructiveWave");
  return info;
}

void DestructiveWave::OnEnable() {
  if (passingHeard) return;
  passingHeard = true;
  Play(wavePassingAudio);
}

void DestructiveWave::OnTriggerEnter(eng::Collider& other) {
  eng::Entity& touched = other.entity();
  // The chain and the ball of one enemy can meet the sphere in the same frame; the first already killed it.
  if (!IsEnemyPart(touched.tag()) || !touched.activeInHierarchy()) return;
  DestroyEnemy(touched);
}

void DestructiveWave::DestroyEnemy(eng::Entity& touched) {
  eng::Entity& root = *touched.root();
  if (BreaksEnemies()) root.SendMessage("OnDestroy");
  root.SetActive(false);
  if (npcDestroyParticle)
    eng::Engine::Current().Instantiate(npcDestroyParticle, root.transform().position(),
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  PlayKillSound();
  if (I_CameraShake* shaker = mCameraShakerScript.Get()) shaker->shakeAmount = kKillShakeAmount;
  CountKill(root);
}

void DestructiveWave::CountKill(eng::Entity& enemyRoot) {
  if (GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get()) {
    CountRewardKill(enemyRoot, *manager, mPlayerControl.Get(), star_3Kills.Get());
  }
}

void DestructiveWave::PlayKillSound() {
  // A scene without kill clips stays silent here.
  if (npcKillAudios.empty()) return;
  // Which clip sounds is only feedback, so the draw leaves the game's stream alone.
  const int pick = eng::Engine::Current().effectsRandom().Range(0, static_cast<int>(npcKillAudios.size()));
  Play(npcKillAudios[static_cast<std::size_t>(pick)]);
}

void DestructiveWave::Play(const eng::AudioClipRef& clip) {
  eng::AudioSource* source = mAudSrc.Get();
  if (source && clip) source->PlayOneShot(clip, 1.0f);
}

}  // namespace game
