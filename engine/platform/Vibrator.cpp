/*
 * Records each requested vibration with the engine's frame count at that moment.
 */
#include "engine/platform/Vibrator.h"

#include "engine/core/Engine.h"

namespace eng {

void RecordingVibrator::Vibrate(long long milliseconds) {
  // Without a current engine the frame is recorded as 0, so a vibration can be recorded outside a
  // running game.
  const std::int64_t frame = Engine::HasCurrent() ? Engine::Current().time().frameCount() : 0;
  recorded_.push_back({milliseconds, frame});
}

std::vector<long long> RecordingVibrator::Durations() const {
  std::vector<long long> durations;
  durations.reserve(recorded_.size());
  for (const Vibration& v : recorded_) durations.push_back(v.milliseconds);
  return durations;
}

}  // namespace eng
