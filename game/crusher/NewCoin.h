#pragma once

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/LifeToken.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// One coin, worth one diamond: it falls onto the conveyor, rides it, drops into the coin box and waits there until
// the payout sends it to the diamond counter, where it is counted once.
class NewCoin : public eng::Component {
 public:
  eng::Weak<eng::Rigidbody> mRb;
  // Set once the coin has reached the conveyor.
  bool moveToPouch = false;
  // Where the coin flies at the payout; in level mode the diamond counter when the scene sets nothing.
  eng::Weak<eng::Entity> additionPoint;
  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef coinAudio;
  eng::AudioClipRef diamondAddAudio;

  void AddCoinToTotal();
  void AddCoinsRandomTime();
  void PlayCoinSound();

  bool ridingConveyor() const { return followLine; }
  bool restingInBox() const { return oneTimeSound && !addToTotalCoins; }
  bool flying() const { return addToTotalCoins; }
  bool paidOut() const { return addOnceOnly; }

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  // The pause flag of the game that this coin belongs to.
  virtual bool Paused() const;

 private:
  void SetKinematic(bool kinematic);
  void CountIntoTotal();

  bool followLine = false;
  bool addToTotalCoins = false;
  bool addOnceOnly = false;
  bool addOnceOnly2 = false;
  bool oneTimeSound = false;
  float addSpeed = 2.0f;
  float positionX_Variation = 0.0f;  // NOLINT(readability-identifier-naming): the game's name
  glm::vec3 rot{0.0f};
};

}  // namespace game
