#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Pixels in memory, 8 bits per channel, straight alpha, rows top to bottom,
// each pixel packed as 0xAARRGGBB (SDL_PIXELFORMAT_ARGB8888 on this platform).
// Backends upload a texture on first use and again when its version changes.
class Texture {
 public:
  Texture(std::string name, int width, int height);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  std::vector<std::uint32_t>& MutablePixels() {
    ++version_;
    return pixels_;
  }
  std::uint32_t PixelAt(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

 private:
  std::string name_;
  int width_;
  int height_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  std::vector<std::uint32_t> pixels_;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace eng
