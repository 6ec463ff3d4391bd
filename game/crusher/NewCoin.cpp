/*
 * Takes a coin through its life by trigger contacts: the belt makes it kinematic and carries it,
 * the drop point lets it fall, and the box holds it. AddCoinToTotal starts the payout,
 * AddCoinsRandomTime begins the flight after a short delay, and Update moves the coin until it
 * touches the counter. There CountIntoTotal adds it to the saved total and destroys it. The
 * private flags record which steps are done.
 */
#include "game/crusher/NewCoin.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/crusher/CoinAdditionPoint.h"
#include "game/crusher/CoinGenerator.h"
#include "game/crusher/CrusherRandom.h"
#include "game/foundation/GameManagerSeam.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"

namespace game {

const eng::ClassInfo& NewCoin::GetClassInfo() const {
  // CoinGenerator's broadcast and this class's Invoke reach these methods by string, so a renamed
  // method needs its callers changed too.
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<NewCoin>("NewCoin", {{"AddCoinToTotal", &NewCoin::AddCoinToTotal},
                                                {"AddCoinsRandomTime", &NewCoin::AddCoinsRandomTime},
                                                {"PlayCoinSound", &NewCoin::PlayCoinSound}});
  return info;
}

void NewCoin::Start() {
  if (GameManagerSeam::LevelModeSelected() && !additionPoint.Get()) {
    if (CoinAdditionPoint* point = CoinAdditionPoint::_Instance.get()) additionPoint = point->entity();
  }
  addToTotalCoins = false;
  addOnceOnly = false;
  addSpeed = CrusherRandom().Range(2.0f, 3.0f);
  positionX_Variation = PickCrusherValue({-0.02f, -0.01f, 0.0f, 0.02f, 0.01f});
  // Each axis gets -1 or 0, since the integer Range excludes its upper end; a coin that draws
  // three zeros does not spin.
  rot = glm::vec3(static_cast<float>(CrusherRandom().Range(-1, 1)), static_cast<float>(CrusherRandom().Range(-1, 1)),
                  static_cast<float>(CrusherRandom().Range(-1, 1)));
}

void NewCoin::Update() {
  const float dt = eng::Engine::Current().time().deltaTime();
  const bool paused = Paused();
  if (followLine && !paused) transform().SetLocalPosition(transform().localPosition() + glm::vec3(dt, 0.0f, 0.0f));
  if (!addToTotalCoins) return;
  if (!paused) {
    if (const eng::Entity* point = additionPoint.Get()) {
      const glm::vec3 target = point->transform().position() + glm::vec3(positionX_Variation, 0.0f, 0.0f);
      // Covers a share of the remaining distance: with dt 0.02 and addSpeed 2.5, 5 percent per
      // tick. The coin slows as it nears, and the counter's trigger, not the distance, ends the
      // flight.
      transform().SetPosition(glm::mix(transform().position(), target, dt * addSpeed));
    }
  }
  // A spin per tick, paused or not.
  transform().SetLocalEulerAngles(transform().localEulerAngles() + rot);
}

void NewCoin::OnTriggerEnter(eng::Collider& other) {
  const eng::Entity& entered = other.entity();
  // moveToPouch is never cleared, so the belt cannot catch the coin again after it has dropped
  // off.
  if (entered.CompareTag("topLine") && !moveToPouch && !addToTotalCoins) {
    SetKinematic(true);
    followLine = true;
    moveToPouch = true;
  } else if (entered.CompareTag("coinBox") && !oneTimeSound) {
    SetKinematic(true);
    oneTimeSound = true;
    PlayCoinSound();
  }
  if (entered.name() == "DropPoint" && !addToTotalCoins && !addOnceOnly2) {
    addOnceOnly2 = true;
    SetKinematic(false);
    followLine = false;
    eng::Log::Line(entered.name());
  }
  if (entered.name() == "CoinAdditionPoint" && !addOnceOnly) CountIntoTotal();
}

bool NewCoin::Paused() const { return GameManagerSeam::LevelGamePaused(); }

void NewCoin::AddCoinToTotal() {
  eng::Log::Line("Start Coins Addition");
  SetKinematic(true);
  // The random delay, up to 0.4 seconds, spreads out coins that were sent together.
  Invoke("AddCoinsRandomTime", PickCrusherValue({0.0f, 0.1f, 0.2f, 0.3f, 0.4f}));
}

void NewCoin::AddCoinsRandomTime() {
  // Repeated because a coin that passes the drop point during the delay has been made
  // non-kinematic again.
  SetKinematic(true);
  addToTotalCoins = true;
  entity().SetParent(nullptr, true);
}

void NewCoin::PlayCoinSound() {
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  if (volume <= 0.0f || !coinAudio) return;
  if (eng::AudioSource* source = mAudSrc.Get()) source->PlayOneShot(coinAudio, volume);
}

void NewCoin::SetKinematic(bool kinematic) {
  if (eng::Rigidbody* body = mRb.Get()) body->SetKinematic(kinematic);
}

void NewCoin::CountIntoTotal() {
  // Set first, so that another contact with the counter cannot pay the coin twice.
  addOnceOnly = true;
  eng::Log::Line("Add coins now!");
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  if (volume > 0.0f && diamondAddAudio) {
    const eng::Camera* camera = eng::Camera::main();
    const glm::vec3 at = camera ? camera->transform().position() : transform().position();
    eng::AudioSource::PlayClipAtPoint(diamondAddAudio, at, volume);
  }
  Prefs::Set(PrefKeys::kTotalDiamonds, Prefs::Get(PrefKeys::kTotalDiamonds) + 1);
  if (CoinGenerator* generator = CoinGenerator::_Instance.get()) generator->OnCoinPaid();
  entity().Destroy();
}

}  // namespace game
