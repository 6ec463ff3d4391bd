#pragma once

#include <SDL.h>

#include "engine/platform/Vibrator.h"

namespace eng {

// Vibration on the desktop: rumbles the connected game controller through SDL; with none it does nothing.
class SdlRumbleVibrator final : public Vibrator {
 public:
  static constexpr Uint16 kStrength = 0xC000;
  // SDL stops a rumble by itself after its duration; longer asks are cut to this.
  static constexpr Uint32 kLongestMs = 10000;

  void Vibrate(long long milliseconds) override;

  // The controller to rumble, or null once it is closed. Not owned.
  void SetController(SDL_GameController* controller) { controller_ = controller; }
  bool hasController() const { return controller_ != nullptr; }

 private:
  SDL_GameController* controller_ = nullptr;
};

}  // namespace eng
