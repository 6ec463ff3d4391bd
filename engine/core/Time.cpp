/*
 * Advances the clock by one frame; the time scale applies to that frame's share alone, so changing
 * it leaves time already counted as it was.
 */
#include "engine/core/Time.h"

namespace eng {

void Time::BeginFrame(double unscaledSeconds) {
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledSeconds;
  time_ += unscaledSeconds * static_cast<double>(timeScale_);
}

}  // namespace eng
