/*
 * Turns vibration requests into SDL rumbles.
 */
#include "engine/input/SdlRumbleVibrator.h"

#include <algorithm>

namespace eng {

void SdlRumbleVibrator::Vibrate(long long milliseconds) {
  if (!controller_) return;
  // Clamped before the cast: a negative length would wrap to a huge one.
  const auto duration = static_cast<Uint32>(std::clamp<long long>(milliseconds, 0, kLongestMs));
  SDL_GameControllerRumble(controller_, kStrength, kStrength, duration);
}

}  // namespace eng
