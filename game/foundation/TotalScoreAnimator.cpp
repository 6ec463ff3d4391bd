/*
 * Puts a new total into a text field, plays the count sound, and registers the component as the
 * shared instance in Awake.
 */
#include "game/foundation/TotalScoreAnimator.h"

#include <string>

namespace game {

eng::Instance<TotalScoreAnimator> TotalScoreAnimator::_Instance{"TotalScoreAnimator._Instance"};

const eng::ClassInfo& TotalScoreAnimator::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<TotalScoreAnimator>("TotalScoreAnimator", {});
  return info;
}

void TotalScoreAnimator::Awake() { _Instance.Claim(*this); }

void TotalScoreAnimator::AnimateTextField(int prevValue, int newValue) {
  eng::Text* text = mText.Get();
  if (text) text->text = std::to_string(prevValue);
  tempPre = prevValue;
  tempNew = newValue;
  // Replaces the previous value within the same call, so the field ends on the new total without
  // counting through the steps between.
  if (text) text->text = std::to_string(tempNew);
  // The count sound plays at full volume whatever the sound setting says.
  if (eng::AudioSource* source = mAudSrc.Get(); source && scoreCountAudio) source->PlayOneShot(scoreCountAudio, 1.0f);
}

}  // namespace game
