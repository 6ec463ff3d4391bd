/*
 * On Start, asks the platform service to switch running in the background off.
 */
#include "game/foundation/I_SetRunInBackgroundStatus.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace game {

const eng::ClassInfo& I_SetRunInBackgroundStatus::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_SetRunInBackgroundStatus>("I_SetRunInBackgroundStatus", {});
  return info;
}

void I_SetRunInBackgroundStatus::Start() {
  // The request is made once per Start; with no platform service registered, nothing happens.
  if (eng::Platform* platform = eng::Engine::Current().GetService<eng::Platform>()) platform->SetRunInBackground(false);
}

}  // namespace game
