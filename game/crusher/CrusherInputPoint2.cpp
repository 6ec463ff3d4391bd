/*
 * Does nothing but claim the static instance in Awake, so that other code can find this entity
 * without a scene reference.
 */
#include "game/crusher/CrusherInputPoint2.h"

namespace game {

eng::Instance<CrusherInputPoint2> CrusherInputPoint2::_Instance{"CrusherInputPoint2._Instance"};

const eng::ClassInfo& CrusherInputPoint2::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<CrusherInputPoint2>("CrusherInputPoint2", {});
  return info;
}

void CrusherInputPoint2::Awake() { _Instance.Claim(*this); }

}  // namespace game
