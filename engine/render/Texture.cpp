#include "engine/render/Texture.h"

#include <atomic>

namespace eng {

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), 0u) {
  static std::atomic<std::uint64_t> nextId{1};
  id_ = nextId++;
}

}  // namespace eng
