#pragma once

#include <string>

namespace eng {

class Engine;

// Draws a frame of the live scenes. The windowed and offscreen backends come with
// the presentation layer; headless runs without screenshots use NullRenderer.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render(Engine& engine) = 0;
  // Writes the last rendered frame as PNG; false with a reason when it cannot.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
};

class NullRenderer final : public Renderer {
 public:
  void Render(Engine& /*engine*/) override {}
  bool SaveScreenshot(const std::string& /*path*/, std::string& error) override {
    error = "screenshots are not available in this build yet";
    return false;
  }
};

}  // namespace eng
