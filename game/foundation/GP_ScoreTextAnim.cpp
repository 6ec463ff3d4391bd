/*
 * Fires the animator's "pop" trigger through a method that is also registered by name.
 */
#include "game/foundation/GP_ScoreTextAnim.h"

namespace game {

const eng::ClassInfo& GP_ScoreTextAnim::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<GP_ScoreTextAnim>(
      "GP_ScoreTextAnim", {{"AnimateScoreText", &GP_ScoreTextAnim::AnimateScoreText}});
  return info;
}

void GP_ScoreTextAnim::AnimateScoreText() {
  // Without a live animator the call does nothing.
  if (eng::Animator* anim = mAnim.Get()) anim->SetTrigger("pop");
}

}  // namespace game
