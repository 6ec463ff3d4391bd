/*
 * Steps through the particle entities with wrap-around, leaving just the chosen one active.
 */
#include "game/foundation/I_TempParticleCheck.h"

namespace game {

const eng::ClassInfo& I_TempParticleCheck::GetClassInfo() const {
  static const eng::ClassInfo info =
      eng::ClassInfo::Make<I_TempParticleCheck>("I_TempParticleCheck", {{"showNext", &I_TempParticleCheck::showNext}});
  return info;
}

void I_TempParticleCheck::showNext() {
  const auto count = static_cast<std::int32_t>(allParticles.size());
  if (count == 0) return;
  // With 3 entries the index runs 0, 1, 2, 0; the first call shows entry 1.
  currentParticle = currentParticle + 1 >= count ? 0 : currentParticle + 1;
  // Switching everything off first also clears entries that were active in the scene.
  for (const auto& particle : allParticles) {
    if (eng::Entity* p = particle.Get()) p->SetActive(false);
  }
  if (eng::Entity* shownParticle = allParticles[currentParticle].Get()) shownParticle->SetActive(true);
}

}  // namespace game
