/*
 * Forwards a vibration request to the platform service, if there is one.
 */
#include "game/foundation/I_Vibration.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace game {

const eng::ClassInfo& I_Vibration::GetClassInfo() const {
  static const eng::ClassInfo info = eng::ClassInfo::Make<I_Vibration>("I_Vibration", {});
  return info;
}

void I_Vibration::Vibrate(long long milliseconds) {
  // Being static, this can be called with no engine running, when Current must not be used.
  if (!eng::Engine::HasCurrent()) return;
  if (eng::Platform* platform = eng::Engine::Current().GetService<eng::Platform>()) platform->Vibrate(milliseconds);
}

}  // namespace game
