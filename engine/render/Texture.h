#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// Pixels in memory, 8 bits per channel, straight alpha, rows top to bottom,
// each pixel packed as 0xAARRGGBB (SDL_PIXELFORMAT_ARGB8888 on this platform).
// Backends upload a texture on first use and again when its version changes.
class Texture {
 public:
  // Fills a cleared (transparent black) width × height buffer.
  using Painter = std::function<void(std::vector<std::uint32_t>&)>;

  Texture(std::string name, int width, int height);
  // A texture whose pixels are painted the first time anyone reads them, so art a run never shows
  // costs neither the time to paint it nor the memory to hold it. Its size is known before.
  Texture(std::string name, int width, int height, Painter paint);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

  // Safe to call from any thread; a deferred texture is painted by the first caller.
  const std::vector<std::uint32_t>& pixels() const {
    if (!IsPainted()) Paint();
    return pixels_;
  }
  std::vector<std::uint32_t>& MutablePixels() {
    if (!IsPainted()) Paint();
    ++version_;
    return pixels_;
  }
  std::uint32_t PixelAt(int x, int y) const { return pixels()[static_cast<std::size_t>(y * width_ + x)]; }
  // False for a deferred texture nobody has read yet.
  bool IsPainted() const { return painted_.load(std::memory_order_acquire); }

 private:
  void Paint() const;

  std::string name_;
  int width_;
  int height_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  mutable Painter paint_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> painted_;
  mutable std::vector<std::uint32_t> pixels_;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace eng
