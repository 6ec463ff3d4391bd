/*
 * Draws one random delay at start and switches the animator on when it ends.
 */
#include "game/foundation/I_EnableAnim.h"

#include "engine/core/Engine.h"

namespace game {

const eng::ClassInfo& I_EnableAnim::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<I_EnableAnim>("I_EnableAnim", {{"enAn", &I_EnableAnim::enAn}});
  return info;
}

void I_EnableAnim::Start() {
  const float delay = eng::Engine::Current().effectsRandom().Range(initialDelayMin, initialDelayMax);
  Invoke("enAn", delay);
}

// The delay shows only if the animator starts out disabled; a missing one is skipped.
void I_EnableAnim::enAn() {
  if (eng::Animator* anim = mAnim.Get()) anim->SetEnabled(true);
}

}  // namespace game
