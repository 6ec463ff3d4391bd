/*
 * Hides the listed plates in Start, then reveals them through ActivateDisc, which schedules itself
 * again by name until the last index is reached. discNum carries the progress between calls.
 */
#include "game/crusher/CrusherPlatesActivator.h"

#include "engine/core/Log.h"

namespace game {

const eng::ClassInfo& CrusherPlatesActivator::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<CrusherPlatesActivator>(
      "CrusherPlatesActivator", {{"ActivateDisc", &CrusherPlatesActivator::ActivateDisc}});
  return info;
}

void CrusherPlatesActivator::Start() {
  for (const eng::Weak<eng::Entity>& plate : allPlates) {
    if (eng::Entity* e = plate.Get()) e->SetActive(false);
  }
  if (allPlates.size() < static_cast<std::size_t>(kPlateCount)) {
    eng::Log::Diagnostic("CrusherPlatesActivator: " + std::to_string(allPlates.size()) + " plates, " +
                         std::to_string(kPlateCount) + " needed; the missing ones are skipped");
  }
  ActivateDisc();
}

void CrusherPlatesActivator::ActivateDisc() {
  const auto index = static_cast<std::size_t>(discNum);
  // A missing plate still uses up its turn, so the rest keep their times: plate 0 shows at once,
  // plate 9 after about 0.9 seconds.
  if (index < allPlates.size()) {
    if (eng::Entity* plate = allPlates[index].Get()) plate->SetActive(true);
  }
  if (discNum < kPlateCount - 1) {
    ++discNum;
    Invoke("ActivateDisc", kPlateDelay);
  }
}

}  // namespace game
