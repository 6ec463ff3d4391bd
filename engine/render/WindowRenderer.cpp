/*
 * Opens an SDL window and shows each engine frame in it, by one of two paths fixed when the window
 * opens. With an accelerated renderer, SdlPainter draws the frame's DrawList directly; otherwise
 * SurfacePainter fills a surface that is copied through a texture. The Screen service is refreshed
 * before a frame is built, so the frame is laid out for the current drawable size. Size and
 * fullscreen changes are written to the preference store as they happen.
 */
#include "engine/render/WindowRenderer.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/SdlEventSource.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowPlacement.h"

namespace eng {
namespace {

constexpr const char* kTitle = "Flail Rise";
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 320;

// Registers a Screen on first use, so callers need not care whether one was set up before the
// window.
Screen& ScreenService(Engine& engine) {
  if (Screen* screen = engine.GetService<Screen>()) return *screen;
  auto screen = std::make_shared<Screen>();
  engine.SetService<Screen>(screen);
  return *screen;
}

bool acceptInvisibleDrivers = false;

// SDL's drivers that draw nowhere: a window there would run unseen.
bool IsInvisibleDriver(const std::string& name) { return name == "offscreen" || name == "dummy" || name == "evdev"; }

// Why the video driver SDL got cannot show the game ("" when it can). Without a display SDL falls back to
// a driver that draws nowhere; SDL_VIDEODRIVER may also ask for one by name.
std::string InvisibleDriverRefusal() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return "cannot open a window: SDL started no video driver";
  const std::string name = driver;
  if (!IsInvisibleDriver(name) || acceptInvisibleDrivers) return "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A substring match, because the hint may be a list: "x11,dummy" counts as asking for dummy.
  if (asked != nullptr && std::string(asked).find(name) != std::string::npos) {
    return "cannot open a window: SDL_VIDEODRIVER asks for SDL's \"" + name + "\" video driver, which shows nothing";
  }
  return "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is usable)";
}

}  // namespace

void WindowRenderer::AcceptInvisibleDriversForTests(bool accept) { acceptInvisibleDrivers = accept; }

std::unique_ptr<WindowRenderer> WindowRenderer::Create(Engine& engine, std::string& error, int width, int height) {
  std::unique_ptr<WindowRenderer> renderer(new WindowRenderer(engine));
  // On failure the half-opened renderer is destroyed here, and its destructor releases whatever
  // Open had already made.
  if (!renderer->Open(width, height, error)) return nullptr;
  // Taken while the window is still windowed; CreateForDesktop goes fullscreen only after this, so
  // there is a size to return to.
  renderer->windowedSize_ = renderer->windowSize();
  renderer->RefreshScreenSize();
  renderer->InstallClipboard();
  return renderer;
}

std::unique_ptr<WindowRenderer> WindowRenderer::CreateForDesktop(Engine& engine, std::string& error) {
  // The display's bounds can be asked for only once video is started. SDL counts starts, so this
  // one is separate from the one in Open.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Rect usable{0, 0, kDefaultWidth, kDefaultHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kDefaultWidth, kDefaultHeight};
  const WindowPlacement placement = WindowPlacement::Choose(engine.GetService<PreferenceStore>(), {usable.w, usable.h});
  std::unique_ptr<WindowRenderer> renderer = Create(engine, error, placement.size.x, placement.size.y);
  // Reached when Create fails too, which keeps the start above balanced.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window holds its own start of the video system
  if (renderer && placement.fullscreen) renderer->SetFullscreen(true);
  return renderer;
}

bool WindowRenderer::fullscreen() const {
  // The desktop flag is made of several bits, one of them shared with exclusive fullscreen, so the
  // whole mask is compared rather than tested for non-zero.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowRenderer::SetFullscreen(bool on) {
  // A failed switch returns before anything is stored, so the remembered state stays as it was.
  // When the window is already in the wanted state, the steps below still run.
  if (on != fullscreen() && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  // Not every window manager gives the window its size back.
  if (!on && windowedSize_.x > 0) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
  RefreshScreenSize();
  RememberPlacement();
}

void WindowRenderer::RememberPlacement() {
  // While fullscreen, windowedSize_ keeps its last windowed value. A 540 by 960 window made
  // fullscreen is therefore stored as 540 by 960 with the flag set, not as the display's size.
  if (!fullscreen()) windowedSize_ = windowSize();
  PreferenceStore* prefs = engine_->GetService<PreferenceStore>();
  if (prefs) WindowPlacement{windowedSize_, fullscreen()}.Save(*prefs);
}

bool WindowRenderer::Open(int width, int height, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Set straight after the start succeeds, so the destructor pairs it with a quit even when a
  // later step fails.
  videoStarted_ = true;
  // Checked before the window is made, since an invisible driver would create one without an
  // error.
  if (std::string refusal = InvisibleDriverRefusal(); !refusal.empty()) {
    error = std::move(refusal);
    return false;
  }
  // SDL reads this hint when a texture is created, so it has to come before the painters make any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Records whether the first attempt worked, before the software fallback fills renderer_. It
  // decides which one of painter_ and cpu_ exists, and the other stays null.
  accelerated_ = renderer_ != nullptr;
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  if (accelerated_) {
    painter_ = std::make_unique<SdlPainter>(renderer_);
  } else {
    cpu_ = std::make_unique<SurfacePainter>();
  }
  return true;
}

// Tears down in reverse order of creation: textures, renderer, window, then video. The checks
// matter because Open may have stopped at any step.
WindowRenderer::~WindowRenderer() {
  painter_.reset();  // its textures belong to the renderer
  ReleaseCpuFrame();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderer::InstallClipboard() {
  Platform* platform = engine_->GetService<Platform>();
  if (!platform) return;
  // The lambda captures nothing, so it may outlive this window; once video has shut down it does
  // nothing.
  platform->SetClipboard([](const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
  });
}

glm::ivec2 WindowRenderer::windowSize() const {
  glm::ivec2 size{0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

// Pixels, not window units: on a display scaled by 2, a 540 by 960 window can have a 1080 by 1920
// drawable.
glm::ivec2 WindowRenderer::drawableSize() const {
  glm::ivec2 size{0};
  if (SDL_GetRendererOutputSize(renderer_, &size.x, &size.y) != 0) return windowSize();
  return size;
}

void WindowRenderer::RefreshScreenSize() {
  const glm::ivec2 pixels = drawableSize();
  // Keeps the last usable size, so the Screen service never gets a zero width or height from here.
  if (pixels.x <= 0 || pixels.y <= 0) return;  // minimised
  Screen& screen = ScreenService(*engine_);
  screen.width = pixels.x;
  screen.height = pixels.y;
}

void WindowRenderer::AttachEvents(SdlEventSource& events) {
  events.SetViewSize(windowSize(), drawableSize());
  // Both handlers refer to this renderer and to the event source, so neither may be called after
  // either object is gone.
  events.onWindowResized = [this, &events] {
    RefreshScreenSize();
    events.SetViewSize(windowSize(), drawableSize());
    RememberPlacement();
  };
  // Placement is not stored here because SetFullscreen does that itself.
  events.onToggleFullscreen = [this, &events] {
    ToggleFullscreen();
    events.SetViewSize(windowSize(), drawableSize());
  };
}

void WindowRenderer::Render(Engine& engine) {
  engine_ = &engine;
  RefreshScreenSize();
  // frame_ is kept after presenting, because a screenshot from the accelerated path paints it
  // again.
  builder_.Build(engine, ScreenService(engine), frame_);
  hasFrame_ = true;
  if (cpu_) {
    PaintOnCpu();
  } else {
    painter_->Paint(frame_);
  }
  SDL_RenderPresent(renderer_);
}

void WindowRenderer::ReleaseCpuFrame() {
  if (cpuTexture_) SDL_DestroyTexture(cpuTexture_);
  if (cpuFrame_) SDL_FreeSurface(cpuFrame_);
  cpuTexture_ = nullptr;
  cpuFrame_ = nullptr;
}

// Reuses the surface and texture until the size changes. Afterwards both exist or neither does, so
// PaintOnCpu needs only this one result.
bool WindowRenderer::EnsureCpuFrame(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return false;
  if (cpuFrame_ && cpuFrame_->w == size.x && cpuFrame_->h == size.y) return true;
  ReleaseCpuFrame();
  cpuFrame_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  cpuTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
  if (cpuFrame_ && cpuTexture_) return true;
  ReleaseCpuFrame();
  return false;
}

void WindowRenderer::PaintOnCpu() {
  // With no buffer the painting is skipped, though Render still presents.
  if (!EnsureCpuFrame(drawableSize())) return;
  cpu_->Paint(frame_, cpuFrame_);
  SDL_UpdateTexture(cpuTexture_, nullptr, cpuFrame_->pixels, cpuFrame_->pitch);
  SDL_RenderCopy(renderer_, cpuTexture_, nullptr, nullptr);
}

// On the CPU path cpuFrame_ still holds the last painted pixels, so it is saved without painting
// again.
bool WindowRenderer::SaveScreenshot(const std::string& path, std::string& error) {
  if (!hasFrame_) return PngWriter::Save(nullptr, path, error);
  if (cpu_) return PngWriter::Save(cpuFrame_, path, error);
  return SaveReadBack(path, error);
}

bool WindowRenderer::SaveReadBack(const std::string& path, std::string& error) {
  // What was presented may be gone from the back buffer, so the frame is painted again.
  painter_->Paint(frame_);
  const glm::ivec2 size = drawableSize();
  // Uses the same pixel format as the read below, so the rows land in the surface unconverted.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    error = std::string("cannot make the screenshot: ") + SDL_GetError();
    return false;
  }
  // Both outcomes fall through to the single free of the surface.
  bool saved = false;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
    error = std::string("cannot read the window back: ") + SDL_GetError();
  } else {
    saved = PngWriter::Save(shot, path, error);
  }
  SDL_FreeSurface(shot);
  return saved;
}

}  // namespace eng
