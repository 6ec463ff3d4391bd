#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Template.h"

namespace eng {
class AudioSource;
class Collider;
class Entity;
}  // namespace eng

namespace game {

class GamePlayManager_Levels;
class I_CameraShake;
class UserControl_Levels;

// On the player's chain: decides what a contact of the chain does, by the tag of
// the entity that enters the chain's trigger volume. An enemy head on the chain
// costs health (and breaks while health is to spare); under the booster shield the
// chain breaks every enemy it touches. Enemies broken here leave no break pieces
// and add nothing to the level score, but count as kills.
// NOLINTNEXTLINE(readability-identifier-naming): the game's name
class UserChainCollisionManager_Levels : public eng::Component {
 public:
  eng::Weak<UserControl_Levels> mPlayerControl;
  eng::Weak<I_CameraShake> mCameraShakerScript;

  // Bursts placed where a touched object was.
  eng::Template npcDestroyParticle;
  eng::Template powerUpParticle;
  eng::Template powerDownParticle;
  eng::Template powerBoostParticle;
  eng::Template waveBoostParticle;
  eng::Template bombPickParticle;

  // Shield effect shown when a power booster is taken.
  eng::Weak<eng::Entity> lighteningEffect;
  // The star shown on every third kill.
  eng::Weak<eng::Entity> star_3Kills;  // NOLINT(readability-identifier-naming): the game's name

  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef plusPowerAudio;
  eng::AudioClipRef minusPowerAudio;
  eng::AudioClipRef powerBoostAudio;
  eng::AudioClipRef waveBoostAudio;
  // One of these plays when the chain breaks an enemy.
  std::vector<eng::AudioClipRef> npcKillAudios;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void OnEnemyHead(eng::Entity& head, GamePlayManager_Levels& manager);
  void OnEnemyChain(eng::Entity& chain, GamePlayManager_Levels& manager);
  void OnStar(eng::Entity& star);
  void OnRedSpikyObject(eng::Entity& spiky, GamePlayManager_Levels& manager);
  void OnPowerBooster(eng::Entity& booster);
  void OnWaveBooster(eng::Entity& booster);
  void OnBomb(eng::Entity& bomb, GamePlayManager_Levels& manager);

  // Returns the enemy to its pool (no break pieces) and counts the kill.
  void DestroyEnemy(eng::Entity& touched, GamePlayManager_Levels& manager);
  void CountKill(eng::Entity& enemyRoot, GamePlayManager_Levels& manager);
  void PlayKillSound();
  bool PlayerFrozen() const;

  void Consume(eng::Entity& touched, const eng::Template& burst);
  void Shake(float intensity, float amount);
  void PlaySound(const eng::AudioClipRef& clip, float factor = 1.0f);
  void VibrateIfOn(const GamePlayManager_Levels& manager, long long milliseconds);
  UserControl_Levels* Player() const { return mPlayerControl.Get(); }
};

}  // namespace game
