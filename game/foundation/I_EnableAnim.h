#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace game {

// Enables an animator after a random delay, so copies of one prop do not move in step.
class I_EnableAnim : public eng::Component {
 public:
  eng::Weak<eng::Animator> mAnim;
  float initialDelayMin = 2.0f;
  float initialDelayMax = 7.0f;

  void enAn();

  const eng::ClassInfo& GetClassInfo() const override;

 protected:
  void Start() override;
};

}  // namespace game
