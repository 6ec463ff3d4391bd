#include "game/foundation/I_NullParent.h"

#include <vector>

#include "engine/core/Entity.h"

namespace game {
namespace {

// When this entity is switched on as part of its parent's activation, the parent
// is still walking its children: leaving the list shifts the next sibling into
// the slot already walked, and that sibling would stay dark. Bring such siblings
// in line with the parent here.
void WakeSkippedSiblings(eng::Entity& formerParent) {
  if (!formerParent.activeInHierarchy()) return;
  const std::vector<eng::Entity*> siblings = formerParent.children();
  for (eng::Entity* sibling : siblings) {
    if (!sibling->activeSelf() || sibling->activeInHierarchy()) continue;
    sibling->SetActive(false);
    sibling->SetActive(true);
  }
}

}  // namespace

const eng::ClassInfo& I_NullParent::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_NullParent>("I_NullParent", {});
  return info;
}

void I_NullParent::OnEnable() {
  eng::Entity* formerParent = entity().parent();
  if (!formerParent) return;
  entity().SetParent(nullptr, true);
  WakeSkippedSiblings(*formerParent);
}

}  // namespace game
