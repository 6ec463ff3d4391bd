/*
 * Keeps one instance alive across scene loads. A newcomer whose claim fails destroys its own
 * entity and returns before it could be marked as persistent.
 */
#include "game/foundation/CameraZoomManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"

namespace game {

eng::Instance<CameraZoomManager> CameraZoomManager::instance{"CameraZoomManager.instance"};

const eng::ClassInfo& CameraZoomManager::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<CameraZoomManager>("CameraZoomManager", {});
  return info;
}

void CameraZoomManager::Awake() {
  if (!instance.Claim(*this)) {
    entity().Destroy();
    return;
  }
  eng::Engine::Current().scenes().DontDestroyOnLoad(entity());
}

}  // namespace game
