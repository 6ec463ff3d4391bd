/*
 * Runs the stage banner as a short timed sequence. displayText sets the label, shows the
 * transition image and plays the wave sound at once, then queues ShowText and DisWaveImg by name.
 * Each step checks its own target, so a missing label, image or animator skips only that part.
 */
#include "game/levels/StageClearTextAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/Prefs.h"

namespace game {

namespace {
constexpr float kShowTextDelay = 0.5f;
constexpr float kHideImageDelay = 2.0f;
}  // namespace

eng::Instance<StageClearTextAnimator> StageClearTextAnimator::_Instance{"StageClearTextAnimator._Instance"};

const eng::ClassInfo& StageClearTextAnimator::GetClassInfo() const {
  // ShowText and DisWaveImg are registered under the same strings that displayText passes to
  // Invoke, so rename both places together.
  static const eng::ClassInfo info = eng::ClassInfo::Make<StageClearTextAnimator>(
      "StageClearTextAnimator", {{"displayText", &StageClearTextAnimator::displayText},
                                 {"ShowText", &StageClearTextAnimator::ShowText},
                                 {"DisWaveImg", &StageClearTextAnimator::DisWaveImg}});
  return info;
}

void StageClearTextAnimator::Awake() { _Instance.Claim(*this); }

void StageClearTextAnimator::displayText(const std::string& text) {
  if (eng::Text* label = mText.Get()) label->text = text;
  if (eng::Entity* image = stageTransitionImage.Get()) image->SetActive(true);
  PlaySound(waveAudio);
  // Both delays count from this call: the animation starts at 0.5 s and the image goes at 2 s, 1.5
  // s later.
  Invoke("ShowText", kShowTextDelay);
  Invoke("DisWaveImg", kHideImageDelay);
}

void StageClearTextAnimator::ShowText() {
  if (eng::Animator* anim = mAnim.Get()) anim->SetTrigger(kNextStageTrigger);
  PlaySound(stageCompleteAudio);
}

void StageClearTextAnimator::DisWaveImg() {
  if (eng::Entity* image = stageTransitionImage.Get()) image->SetActive(false);
}

// Reads the volume setting at each play, so a change applies to the next sound; zero volume, no
// source or no clip means silence.
void StageClearTextAnimator::PlaySound(const eng::AudioClipRef& clip) const {
  const float volume = Prefs::Get(PrefKeys::kSoundVolume);
  eng::AudioSource* source = mAudSrc.Get();
  if (volume > 0.0f && source && clip) source->PlayOneShot(clip, volume);
}

}  // namespace game
