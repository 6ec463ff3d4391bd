#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A percentage bar that climbs the last 20 points to its target, one per tick.
class BarFillManager : public eng::Component {
 public:
  eng::Weak<eng::Text> fillPercentageText;
  eng::Weak<eng::Image> barImage;
  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef barFillAudio;

  void SetTargetPercentage(float percentage);

  float current() const { return currentPercentage; }
  float target() const { return targetPercentage; }

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Update() override;

 private:
  float currentPercentage = 0.0f;
  float targetPercentage = 0.0f;
};

}  // namespace game
