#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace game {

// Pops the score text when the score changes.
class GP_ScoreTextAnim : public eng::Component {
 public:
  eng::Weak<eng::Animator> mAnim;

  void AnimateScoreText();

  const eng::ClassInfo& GetClassInfo() const override;
};

}  // namespace game
