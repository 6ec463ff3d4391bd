/*
 * Sets the entity's local yaw each frame from the root's world yaw, keeping its own x and z
 * angles.
 */
#include "game/foundation/FaceManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

namespace game {

const eng::ClassInfo& FaceManager::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<FaceManager>("FaceManager", {});
  return info;
}

void FaceManager::Update() {
  eng::Transform& t = transform();
  const glm::vec3 own = t.localEulerAngles();
  // A root heading of 90 gives a local y of 270.
  const float rootHeading = entity().root()->transform().eulerAngles().y;
  t.SetLocalEulerAngles({own.x, 360.0f - rootHeading, own.z});
}

}  // namespace game
