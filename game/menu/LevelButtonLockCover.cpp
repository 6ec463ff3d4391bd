/*
 * Each late update sets the cover's active state to the opposite of the button's interactable
 * flag, and calls SetActive only when that state is wrong.
 */
#include "game/menu/LevelButtonLockCover.h"

namespace game {

const eng::ClassInfo& LevelButtonLockCover::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<LevelButtonLockCover>("LevelButtonLockCover", {});
  return info;
}

void LevelButtonLockCover::LateUpdate() {
  const eng::Button* pressable = button.Get();
  eng::Entity* lock = cover.Get();
  if (!pressable || !lock) return;
  if (lock->activeSelf() == pressable->interactable) lock->SetActive(!pressable->interactable);
}

}  // namespace game
