#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace game {

// The crusher's mouth: broken pieces fly here first, and it makes the crushing sound.
class CrusherInputPoint : public eng::Component {
 public:
  static eng::Instance<CrusherInputPoint> _Instance;
  // The crushing sound is quiet: many pieces crush at once.
  static constexpr float kCrushVolumeFactor = 0.1f;

  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef crushAudio;

  void PlayCrushSound();

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;
};

}  // namespace game
