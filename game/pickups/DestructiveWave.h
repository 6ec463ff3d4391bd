#pragma once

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

class I_CameraShake;
class FlailControl;

// On the destructive wave's trigger volume (level mode): every enemy the
// sphere touches dies and counts as a kill of the run. Pickups, bombs and
// furniture are left alone. Its sounds ignore the sound-volume setting.
class DestructiveWave : public eng::Component {
 public:
  eng::Weak<FlailControl> mPlayerControl;
  eng::Weak<I_CameraShake> mCameraShakerScript;
  eng::Template npcDestroyParticle;
  // The star shown on every third kill.
  eng::Weak<eng::Entity> star_3Kills;  // NOLINT(readability-identifier-naming): the game's name
  eng::Weak<eng::AudioSource> mAudSrc;
  // One of these plays per kill.
  std::vector<eng::AudioClipRef> npcKillAudios;
  // Only the first wave of the scene is heard passing.
  eng::AudioClipRef wavePassingAudio;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
  void OnTriggerEnter(eng::Collider& other) override;
  // Whether the enemy hears "OnDestroy" (and shows its break pieces) before it leaves.
  virtual bool BreaksEnemies() const { return true; }
  // Counts the kill on the mode's manager, with the reward of every third kill.
  virtual void CountKill(eng::Entity& enemyRoot);

 private:
  void DestroyEnemy(eng::Entity& touched);
  void PlayKillSound();
  void Play(const eng::AudioClipRef& clip);

  bool passingHeard = false;
};

}  // namespace game
