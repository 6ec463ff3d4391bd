/*
 * Runs a bomb from activation to blast. CountDown lowers and shows the counter, schedules itself
 * again a second later, and calls Blast once the count is out. Meanwhile Update circles the bomb
 * and the trigger events keep playerInRange current. Held() freezes both the orbit and the count
 * during a pause. Blast switches the entity off and only then hurts a player who was in range.
 */
#include "game/pickups/TimeBomb.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/foundation/I_CameraShake.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"
#include "game/levels/GamePlayManager_Levels.h"
#include "game/levels/UserControl_Levels.h"

namespace game {
namespace {

constexpr const char* kRangeHint = "Hint : Stay Away from Time Bombs Range!";
constexpr const char* kPlayerBallTag = "player_ball";
constexpr float kStepSeconds = 1.0f;
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// The level player's control sits on the manager's player root, or below it when
// the root is only the holder; the manager's own revival finds it the same way.
UserControl_Levels* LevelPlayerControl(const GamePlayManager_Levels& manager) {
  eng::Entity* root = manager.playerRootObj.Get();
  if (!root) return nullptr;
  if (UserControl_Levels* control = root->GetComponent<UserControl_Levels>()) return control;
  return root->GetComponentInChildren<UserControl_Levels>(true);
}

}  // namespace

// The strings in this table match the ones given to Invoke and CancelInvoke, so a rename has to
// change both.
const eng::ClassInfo& TimeBomb::TimeBombClassInfo() {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<TimeBomb>("TimeBomb", {{"CountDown", &TimeBomb::CountDown},
                                                  {"StartCountDown", &TimeBomb::StartCountDown},
                                                  {"DisableCountDown", &TimeBomb::DisableCountDown}});
  return info;
}

void TimeBomb::OnEnable() {
  isCounting = false;
  // A volume that is switched off drops its overlaps without an exit, so a bomb
  // back from its pool must not remember the player it last had in range.
  playerInRange = false;
  OnPlaced();
  Invoke("CountDown", 0.0f);
}

void TimeBomb::OnDisable() { DisableCountDown(); }

void TimeBomb::Update() {
  if (Held() || !isRotating) return;
  Orbit(eng::Engine::Current().time().deltaTime());
}

void TimeBomb::Orbit(float dt) {
  // Class 1 turns at 50 degrees per second, class 2 at 30 and class 3 at 10; class 4 would give
  // −10 and circle the other way.
  const float degrees = TurnRate(orbitCircumfrence) * dt;
  eng::Transform& t = transform();
  t.Rotate({0.0f, degrees, 0.0f}, eng::Space::Self);
  // Moving one unit per second along an axis that turns at a steady rate traces a circle, and a
  // slower turn makes it wider: a radius of about 1.15 units at 50 degrees per second, about 5.7
  // at 10.
  t.Translate({0.0f, 0.0f, dt}, eng::Space::Self);
  // The inner part keeps facing the same way while the shell circles.
  if (eng::Entity* inner = internalRotObj.Get()) inner->transform().Rotate({0.0f, -degrees, 0.0f}, eng::Space::Self);
}

bool TimeBomb::Held() const {
  if (currentMode == kLevelMode) return GameManagerSeam::LevelGamePaused();
  if (currentMode == kEndlessMode) return GameManagerSeam::EndlessGamePaused();
  return true;
}

void TimeBomb::CountDown() {
  // A step that falls into a pause leaves the counter, display and beep alone, but while the count
  // is above 0 the next step is still scheduled, so counting resumes by itself.
  if (!Held()) {
    if (counter > 0) --counter;
    ShowCount();
    PlayBeep();
  }
  // The test sees the count after the step: from 10, the first step shows 9, and the tenth shows 0
  // and blasts in the same call.
  if (counter > 0) {
    Invoke("CountDown", kStepSeconds);
    return;
  }
  Blast();
}

void TimeBomb::StartCountDown() {
  if (isCounting) return;
  isCounting = true;
  CountDown();
}

void TimeBomb::DisableCountDown() { CancelInvoke("CountDown"); }

void TimeBomb::PlayBeep() {
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  eng::AudioSource* source = mAudSrc.Get();
  if (volume <= 0.0f || !source || !bombBeepAudio) return;
  source->PlayOneShot(bombBeepAudio, volume);
}

void TimeBomb::Blast() {
  eng::Log::Line("Time Blast");
  if (bombPickParticle) eng::Engine::Current().Instantiate(bombPickParticle, transform().position(), kNoRotation);
  // Switching off runs OnDisable, which cancels steps still pending. playerInRange is cleared only
  // on the next enabling, so the test below still reads the state at the blast.
  entity().SetActive(false);
  if (playerInRange) HurtPlayerInRange();
}

void TimeBomb::HurtPlayerInRange() {
  if (I_CameraShake* shaker = mCameraShakerScript.Get()) shaker->StartShake(0.1f, 0.3f);
  // The level-mode flag picks the game to notify, while Held() goes by currentMode, so a scene has
  // to set the two to agree.
  if (GameManagerSeam::LevelModeSelected()) {
    GamePlayManager_Levels* manager = GamePlayManager_Levels::_Instance.get();
    if (!manager) return;
    manager->DisplayHint(kRangeHint);
    if (UserControl_Levels* player = LevelPlayerControl(*manager)) player->OnBombPick();
    return;
  }
  if (EndlessGame* endless = GameManagerSeam::Endless()) {
    endless->DisplayHint(kRangeHint);
    endless->OnPlayerBombPick();
  }
}

void TimeBomb::OnTriggerEnter(eng::Collider& other) {
  if (other.entity().CompareTag(kPlayerBallTag)) playerInRange = true;
}

void TimeBomb::OnTriggerExit(eng::Collider& other) {
  if (other.entity().CompareTag(kPlayerBallTag)) playerInRange = false;
}

}  // namespace game
