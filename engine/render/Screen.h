#pragma once

namespace eng {

// The size of the drawable area in screen pixels (the window, or the offscreen
// target of a headless run). Screen coordinates have their origin bottom left.
struct Screen {
  int width = 540;
  int height = 960;

  // Interface canvas of 1080 × 1920 reference pixels, origin top left.
  static constexpr float kCanvasWidth = 1080.0f;
  static constexpr float kCanvasHeight = 1920.0f;

  float CanvasScale() const { return static_cast<float>(height) / kCanvasHeight; }
};

}  // namespace eng
