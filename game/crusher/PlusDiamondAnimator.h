#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace game {

// A plus-one diamond popup: it flies to its parent's origin spinning and shrinking, then adds its diamond.
class PlusDiamondAnimator : public eng::Component {
 public:
  float rotSpeed = 5.0f;    // degrees per second
  float moveSpeedX = 1.0f;  // grows by 0.05 a tick, and keeps growing across showings
  float scaleSpeed = 5.0f;
  float deactivationTime = 1.5f;
  eng::Weak<eng::AudioSource> mAudSrc;  // unused: the diamond's sound plays at the camera
  eng::AudioClipRef diamondAddAudio;
  float maxVolume = 1.0f;

  void deAct();  // NOLINT(readability-identifier-naming): the game's name

  float approachRateY() const { return moveSpeedY; }
  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float moveSpeedY = 1.0f;
};

}  // namespace game
