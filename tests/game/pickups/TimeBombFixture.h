#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/PickupArt.h"
#include "game/pickups/TimeBomb.h"
#include "game/pickups/TimeBomb2Manager.h"
#include "game/pickups/TimeBombCountStarter.h"
#include "game/pickups/TimeBombManager.h"
#include "tests/game/pickups/HazardFixture.h"

namespace testing_support {

// A time bomb of the level scene as its pool holds it: the bomb entity with its range
// volume, beep source and inner part; a digit on a plate (digit kind) or a needle
// (needle kind); and a start volume ahead of it. Alongside: the player's ball, far from
// the bomb, and the player's start trigger, far from the start volume.
class TimeBombFixture : public HazardTest {
 protected:
  static constexpr float kRange = 1.5f;
  const glm::vec3 kBombAt{0.0f, 0.0f, 10.0f};
  const glm::vec3 kStartVolumeOffset{0.0f, 0.0f, -4.0f};
  const glm::vec3 kFarAway{30.0f, 0.0f, -30.0f};

  void SetUp() override {
    HazardTest::SetUp();
    ball = &Mover("player_ball", kFarAway, 0.3f);
    startTrigger = &Mover("timeBombStartTrigger", kFarAway + glm::vec3(5.0f, 0.0f, 0.0f), 0.5f);
  }

  // Builds an inactive bomb of the kind; Place activates it.
  template <class Kind>
  Kind& Build() {
    bombEntity = &Inactive("timeBomb");
    bombEntity->transform().SetPosition(kBombAt);
    bombEntity->AddComponent<eng::SphereCollider>(kRange);
    beepSource = &bombEntity->AddComponent<eng::AudioSource>();
    Kind& kind = bombEntity->AddComponent<Kind>();
    bomb = &kind;
    inner = &scene().CreateEntity("inner", bombEntity);
    kind.mCameraShakerScript = shaker;
    kind.bombPickParticle = Burst("bombPickParticle");
    kind.internalRotObj = inner;
    kind.currentMode = game::TimeBomb::kLevelMode;
    kind.mAudSrc = beepSource;
    kind.bombBeepAudio = Clip("bombBeepAudio");
    Show(kind);

    eng::Entity& start = scene().CreateEntity("startVolume", bombEntity);
    start.transform().SetLocalPosition(kStartVolumeOffset);
    start.AddComponent<eng::SphereCollider>(0.5f);
    starter = &start.AddComponent<game::TimeBombCountStarter>();
    Drive(*starter, kind);
    return kind;
  }

  void Place(int counter) {
    bomb->counter = counter;
    bombEntity->SetActive(true);
  }

  // The endless spawner's placement: the bomb waits for the start trigger.
  void PlaceSilent(int counter) {
    Place(counter);
    bomb->DisableCountDown();
  }

  void BallIntoRange() { ball->transform().SetPosition(kBombAt + glm::vec3(kRange * 0.5f, 0.0f, 0.0f)); }
  void BallAway() { ball->transform().SetPosition(kFarAway); }
  // The start trigger reaches the start volume; the physics pass of the next step reports it.
  void TriggerReachesBomb() {
    startTrigger->transform().SetPosition(bombEntity->transform().TransformPoint(kStartVolumeOffset));
  }
  void TriggerLeaves() { startTrigger->transform().SetPosition(kFarAway + glm::vec3(5.0f, 0.0f, 0.0f)); }

  bool Blasted() const { return !bombEntity->activeSelf(); }
  // Stops on the frame of the blast, so the shake it started is still whole.
  void StepUntilBlasted(int maxFrames) {
    for (int i = 0; i < maxFrames && !Blasted(); ++i) Step();
  }
  int Beeps() const {
    int beeps = 0;
    for (const auto& play : Plays()) beeps += play.clip == "bombBeepAudio" ? 1 : 0;
    return beeps;
  }

  eng::Entity* ball = nullptr;
  eng::Entity* startTrigger = nullptr;
  eng::Entity* bombEntity = nullptr;
  eng::Entity* inner = nullptr;
  eng::AudioSource* beepSource = nullptr;
  game::TimeBomb* bomb = nullptr;
  game::TimeBombCountStarter* starter = nullptr;
  eng::SpriteRenderer* digit = nullptr;
  eng::Entity* needle = nullptr;

 private:
  void Show(game::TimeBombManager& kind) {
    digit = &scene().CreateEntity("digit", bombEntity).AddComponent<eng::SpriteRenderer>();
    kind.timerRend = digit;
    kind.counterValues = NamedSprites("digit_", game::PickupArt::kMaxTimeBombCount + 1);
  }
  void Show(game::TimeBomb2Manager& kind) {
    needle = &scene().CreateEntity("needle", bombEntity);
    kind.clockNeedle = needle;
  }
  static void Drive(game::TimeBombCountStarter& s, game::TimeBombManager& kind) {
    s.timeBombType = game::TimeBombCountStarter::kDigitBomb;
    s.mTBM1 = &kind;
  }
  static void Drive(game::TimeBombCountStarter& s, game::TimeBomb2Manager& kind) {
    s.timeBombType = game::TimeBombCountStarter::kNeedleBomb;
    s.mTBM2 = &kind;
  }
};

}  // namespace testing_support
