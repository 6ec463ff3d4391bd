/*
 * Declares a component that can be reached through a shared instance and is handed the old and new
 * totals; its text and audio source are weak references, so it works with whichever of them is
 * present.
 */
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "engine/ui/Text.h"

namespace game {

// Shows the new total on the level-complete panel.
class TotalScoreAnimator : public eng::Component {
 public:
  static eng::Instance<TotalScoreAnimator> _Instance;

  eng::Weak<eng::Text> mText;
  float animateSpeedDelay = 0.00001f;
  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef scoreCountAudio;

  void AnimateTextField(int prevValue, int newValue);

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Awake() override;

 private:
  std::int32_t tempPre = 0;
  std::int32_t tempNew = 0;
  std::int32_t addValue = 5;
};

}  // namespace game
