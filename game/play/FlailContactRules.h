#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Template.h"

namespace eng {
class Animation;
class AudioSource;
class Collider;
class Entity;
}  // namespace eng

namespace game {

class FlailControl;
class I_CameraShake;
class ModeManager;

// What the player's ball and chain share when something touches them: the
// scene's effects and sounds, and the pickups both take alike (power and wave
// boosters, bombs). The ball's and the chain's own rules derive from it.
class FlailContactRules : public eng::Component {
 public:
  eng::Weak<FlailControl> mPlayerControl;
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
  // One of these plays when the chain takes an enemy down.
  std::vector<eng::AudioClipRef> npcKillAudios;

  const eng::ClassInfo& GetClassInfo() const override { return RulesClassInfo(); }
  // The base of the ball's and the chain's class tables.
  static const eng::ClassInfo& RulesClassInfo();

 protected:
  static constexpr long long kRedSpikyVibrationMs = 250;

  void OnPowerBooster(eng::Entity& booster);
  void OnWaveBooster(eng::Entity& booster);
  void OnBomb(eng::Entity& bomb, ModeManager& manager);
  // The touched entity, or nullptr when an earlier contact of this frame already returned it to its pool.
  static eng::Entity* StillInPlay(eng::Collider& other);
  // Boosters and bombs, which every mode's ball and chain take alike; false when `tag` is none of them.
  bool TakeBoosterOrBomb(const std::string& tag, eng::Entity& touched, ModeManager& manager);
  // Stars and red spiky objects as the chain takes them (the level ball has rules of its own for them).
  bool TakeHealthPickup(const std::string& tag, eng::Entity& touched, ModeManager& manager, bool spikyOnlyUnshielded);
  // A star: one more health point.
  void OnStar(eng::Entity& star, float volumeFactor);
  // A red spiky object: it goes, and (unless `onlyUnshielded` holds the rules back under the shield) it buzzes,
  // sounds, shows its hint and hits the player.
  void OnRedSpikyObject(eng::Entity& spiky, ModeManager& manager, bool onlyUnshielded);

  // One more kill of the run; the destructive wave counts its kills the same way (CountRewardKill).
  void CountKill(eng::Entity& enemyRoot, ModeManager& manager);
  // Cuts an enemy down: its root hears "OnDestroy" (its break pieces fly) and returns to its pool, the burst
  // shows at `burstAt`, the camera shakes, and the kill counts toward the three-kill reward shown with `star`.
  void BreakEnemy(eng::Entity& touched, const glm::vec3& burstAt, ModeManager& manager, eng::Entity* star);
  // A diamond taken: the burst at `at`, one more stored diamond, its sound and the diamond counter's blink; the
  // `diamond` entity goes.
  void CollectDiamond(eng::Entity& diamond, const glm::vec3& at, const eng::Template& burst,
                      const eng::AudioClipRef& sound, eng::Animation* counterBlink);
  // Places the burst at the touched entity's root and deactivates that root (it returns to its pool).
  void Consume(eng::Entity& touched, const eng::Template& burst);
  void Shake(float intensity, float amount);
  // A one-shot at the stored effect volume times the factor; silent at volume 0.
  void PlaySound(const eng::AudioClipRef& clip, float factor = 1.0f);
  void VibrateIfOn(const ModeManager& manager, long long milliseconds);
  void PlayKillSound();
  FlailControl* Player() const { return mPlayerControl.Get(); }
  bool PlayerFrozen() const;
};

}  // namespace game
