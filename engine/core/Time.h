#pragma once

#include <cstdint>

namespace eng {

// The engine's clock. Frame time is the unscaled frame time times the time scale;
// engine time is the scaled time since start. Components read this, never SDL.
class Time {
 public:
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  std::int64_t frameCount() const { return frameCount_; }

  // Negative scales are clamped to 0 (frozen).
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Starts a new frame that lasts `unscaledSeconds` of real time.
  void BeginFrame(double unscaledSeconds);

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  float timeScale_ = 1.0f;
  std::int64_t frameCount_ = -1;
};

}  // namespace eng
