#pragma once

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

// What both kinds of time bomb share: the orbit, the count of one step per
// second, the blast that hurts the player only inside the bomb's range, and the
// mode switch between the endless and the level scene. The kinds differ only in
// how they show the count (TimeBombManager: a digit; TimeBomb2Manager: a needle).
//
// The range is the trigger volume on the bomb's own entity. The bomb carries no
// body, so the start volume (a child with TimeBombCountStarter) reports only to
// its own entity and never counts as the range.
class TimeBomb : public eng::Component {
 public:
  static constexpr int kEndlessMode = 1;
  static constexpr int kLevelMode = 2;

  eng::Weak<I_CameraShake> mCameraShakerScript;
  eng::Template bombPickParticle;
  bool playerInRange = false;
  int counter = 10;
  bool isRotating = false;
  eng::Weak<eng::Entity> internalRotObj;
  int orbitCircumfrence = 1;
  bool isCounting = false;
  int currentMode = kEndlessMode;
  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef bombBeepAudio;

  // One count step, or the blast once the count is out.
  void CountDown();
  // Starts the count once.
  void StartCountDown();
  // Cancels every pending count step.
  void DisableCountDown();

  // The base of both kinds' class tables.
  static const eng::ClassInfo& TimeBombClassInfo();

  // Degrees per second the bomb turns for an orbit class.
  static float TurnRate(int orbitClass) { return 70.0f - 20.0f * static_cast<float>(orbitClass); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // Shows `counter` on the bomb.
  virtual void ShowCount() = 0;
  // Called on activation before the first step is scheduled.
  virtual void OnPlaced() {}

 private:
  // The pause flag of the game manager `currentMode` names; an unknown mode holds the bomb.
  bool Held() const;
  void Orbit(float dt);
  void PlayBeep();
  void Blast();
  void HurtPlayerInRange();
};

}  // namespace game
