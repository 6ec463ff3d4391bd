#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Statics.h"

namespace eng {
class Animator;
class AudioSource;
class Entity;
class Text;
}  // namespace eng

namespace game {

// The stage banner: shows "Stage N" over a transition image with its sounds and animation.
class StageClearTextAnimator : public eng::Component {
 public:
  // The first banner created.
  static eng::Instance<StageClearTextAnimator> _Instance;  // NOLINT(readability-identifier-naming)

  // Animator trigger that plays the banner.
  static constexpr const char* kNextStageTrigger = "NextStage";

  eng::Weak<eng::Text> mText;
  // Animator with the trigger "NextStage".
  eng::Weak<eng::Animator> mAnim;
  eng::Weak<eng::AudioSource> mAudSrc;
  eng::AudioClipRef waveAudio;
  eng::AudioClipRef stageCompleteAudio;
  // Shown while the banner plays, hidden 2 s after it began.
  eng::Weak<eng::Entity> stageTransitionImage;

  const eng::ClassInfo& GetClassInfo() const override;

  void displayText(const std::string& text);  // NOLINT(readability-identifier-naming): the game's name
  void ShowText();
  void DisWaveImg();

 protected:
  void Awake() override;

 private:
  void PlaySound(const eng::AudioClipRef& clip) const;
};

}  // namespace game
