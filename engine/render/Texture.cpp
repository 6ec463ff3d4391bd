/*
 * Holds an image's pixels, either cleared at once or painted on first read. Paint runs its body
 * once even when several threads ask together, and the flag it sets lets later reads skip it.
 */
#include "engine/render/Texture.h"

namespace eng {
namespace {

std::uint64_t NextId() {
  static std::atomic<std::uint64_t> nextId{1};
  return nextId++;
}

}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      id_(NextId()),
      painted_(true),
      pixels_(static_cast<std::size_t>(width * height), 0u) {}

Texture::Texture(std::string name, int width, int height, Painter paint)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      id_(NextId()),
      paint_(std::move(paint)),
      painted_(false) {}

void Texture::Paint() const {
  std::call_once(once_, [this] {
    std::vector<std::uint32_t> painted(static_cast<std::size_t>(width_ * height_), 0u);
    if (paint_) paint_(painted);
    // A painter that resized the buffer must not change the texture's size.
    painted.resize(static_cast<std::size_t>(width_ * height_), 0u);
    pixels_ = std::move(painted);
    // Dropping the painter releases whatever it captured.
    paint_ = nullptr;
    // Set last, so a thread that sees the flag also sees the finished pixels.
    painted_.store(true, std::memory_order_release);
  });
}

}  // namespace eng
