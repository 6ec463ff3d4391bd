#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SurfacePainter.h"

namespace eng {

class Engine;
class SdlEventSource;

// The game's window: "Flail Rise", portrait, resizable and high-density aware,
// drawn by an accelerated renderer with vsync. Without one, frames are painted
// on the CPU, as offscreen ones are, and shown through a streaming texture.
// The Screen service follows the window's drawable size, so the camera keeps
// the world's height and shows more or less width with the aspect ratio.
class WindowRenderer final : public Renderer {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // Opens the window and points the Screen service and the platform clipboard at
  // it; nullptr with a reason when there is no display. SDL's offscreen and dummy
  // video drivers show nothing and are refused, even when SDL_VIDEODRIVER names them.
  static std::unique_ptr<WindowRenderer> Create(Engine& engine, std::string& error, int width = kDefaultWidth,
                                                int height = kDefaultHeight);
  // The desktop game's window: the size and fullscreen state the preference
  // store remembers, else a 9:16 window fitting the display's usable area.
  static std::unique_ptr<WindowRenderer> CreateForDesktop(Engine& engine, std::string& error);
  // Tests of the window open it under SDL's dummy driver: they lift the refusal
  // here, for the whole process. The game's command line has no way to.
  static void AcceptInvisibleDriversForTests(bool accept);
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;
  ~WindowRenderer() override;

  // Builds, paints and shows a frame.
  void Render(Engine& engine) override;
  // Writes the last frame (painted again and read back from an accelerated renderer).
  bool SaveScreenshot(const std::string& path, std::string& error) override;

  // Sets the Screen service to the drawable size in pixels.
  void RefreshScreenSize();
  // Gives the event source the window's sizes now and after every resize, and
  // lets its fullscreen keys toggle this window.
  void AttachEvents(SdlEventSource& events);

  // Desktop fullscreen on or off; the choice and the windowed size are remembered.
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
  bool fullscreen() const;

  glm::ivec2 windowSize() const;
  glm::ivec2 drawableSize() const;
  bool accelerated() const { return accelerated_; }
  SDL_Window* window() const { return window_; }

 private:
  explicit WindowRenderer(Engine& engine) : engine_(&engine) {}
  bool Open(int width, int height, std::string& error);
  void InstallClipboard();
  void PaintOnCpu();
  bool EnsureCpuFrame(glm::ivec2 size);
  void ReleaseCpuFrame();
  bool SaveReadBack(const std::string& path, std::string& error);
  void RememberPlacement();

  Engine* engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;  // with an accelerated renderer
  std::unique_ptr<SurfacePainter> cpu_;  // without one
  SDL_Surface* cpuFrame_ = nullptr;
  SDL_Texture* cpuTexture_ = nullptr;
  FrameBuilder builder_;
  DrawList frame_;
  bool videoStarted_ = false;
  bool accelerated_ = false;
  bool hasFrame_ = false;
  glm::ivec2 windowedSize_{0};  // the size to come back to from fullscreen
};

}  // namespace eng
