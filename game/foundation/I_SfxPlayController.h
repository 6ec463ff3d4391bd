#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"

namespace game {

// Ties an audio source's volume to the effect volume setting, at one chosen moment.
class I_SfxPlayController : public eng::Component {
 public:
  // inUpdate names no moment: with it the volume is never set.
  enum class ProcessAt { onStart = 0, onAwake = 1, inUpdate = 2, onEnable = 3, onDisable = 4 };

  ProcessAt processAt = ProcessAt::onStart;
  eng::Weak<eng::AudioSource> mAudSrc;
  float maxVolume = 1.0f;

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyAt(ProcessAt moment);
};

}  // namespace game
