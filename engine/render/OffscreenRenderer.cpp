/*
 * Builds a frame from the engine's scenes and paints it into a memory surface that is reused until
 * the screen size changes. Render and Paint both call EnsureTarget first and skip painting when it
 * fails.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/PngWriter.h"

namespace eng {

OffscreenRenderer::~OffscreenRenderer() {
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::EnsureTarget(const Screen& screen) {
  if (screen.width <= 0 || screen.height <= 0) return false;
  if (surface_ && surface_->w == screen.width && surface_->h == screen.height) return true;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_ARGB8888);
  // surface_ is now null, so the next frame tries again and ReadPixel returns 0 meanwhile.
  if (!surface_) {
    Log::Diagnostic(std::string("cannot make the offscreen frame: ") + SDL_GetError());
    return false;
  }
  return true;
}

void OffscreenRenderer::Render(Engine& engine) {
  const Screen* live = engine.GetService<Screen>();
  // Without a Screen service the default Screen sets the size.
  const Screen screen = live ? *live : Screen{};
  builder_.Build(engine, screen, frame_);
  if (EnsureTarget(screen)) painter_.Paint(frame_, surface_);
}

// Leaves frame_ alone, so lastFrame() still gives what Render built.
void OffscreenRenderer::Paint(const DrawList& frame, const Screen& screen) {
  if (EnsureTarget(screen)) painter_.Paint(frame, surface_);
}

std::uint32_t OffscreenRenderer::ReadPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // Rows are stepped by pitch, in bytes, because a row may be longer than its pixels.
  const auto* row =
      static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

bool OffscreenRenderer::SaveScreenshot(const std::string& path, std::string& error) {
  return PngWriter::Save(surface_, path, error);
}

}  // namespace eng
