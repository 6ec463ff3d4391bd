#pragma once

#include "engine/core/Component.h"

namespace game {

// The game's way to the device's vibrator (the platform's; on the desktop a game controller's rumble). Callers
// check their game manager's canDeviceVibrate first.
class I_Vibration : public eng::Component {
 public:
  static void Vibrate(long long milliseconds);
  static bool isAndroid() { return true; }  // NOLINT(readability-identifier-naming): the game's name

  const eng::ClassInfo& GetClassInfo() const override;
};

}  // namespace game
