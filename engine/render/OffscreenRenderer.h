#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SurfacePainter.h"

namespace eng {

// Renders frames into an SDL surface in memory, at the size of the Screen
// service, with the CPU painter: no display, window or video driver is needed.
class OffscreenRenderer final : public Renderer {
 public:
  // `paintThreads` counts the calling thread; 0 picks one per core (up to a few).
  explicit OffscreenRenderer(unsigned paintThreads = 0)
      : painter_(SurfacePainter::kDefaultTextCapacity, paintThreads) {}
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
  ~OffscreenRenderer() override;

  void Render(Engine& engine) override;
  bool SaveScreenshot(const std::string& path, std::string& error) override;

  // Paints a prepared frame at the given size.
  void Paint(const DrawList& frame, const Screen& screen);
  // The pixel at (x, y) of the last frame, origin top left, packed 0xAARRGGBB;
  // 0 outside the frame or before the first one.
  std::uint32_t ReadPixel(int x, int y) const;
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  const DrawList& lastFrame() const { return frame_; }
  SurfacePainter& painter() { return painter_; }

 private:
  bool EnsureTarget(const Screen& screen);

  SDL_Surface* surface_ = nullptr;
  SurfacePainter painter_;
  FrameBuilder builder_;
  DrawList frame_;
};

}  // namespace eng
