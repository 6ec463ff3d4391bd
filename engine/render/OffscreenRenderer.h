#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlPainter.h"

namespace eng {

// Renders frames into memory with SDL's software renderer, at the size of the
// Screen service: no display, window or video driver is needed.
class OffscreenRenderer final : public Renderer {
 public:
  OffscreenRenderer() = default;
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
  SdlPainter* painter() { return painter_.get(); }

 private:
  bool EnsureTarget(const Screen& screen);
  void Release();

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  FrameBuilder builder_;
  DrawList frame_;
};

}  // namespace eng
