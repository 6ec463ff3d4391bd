/*
 * Copies small images into one shared texture and keeps a sprite for each. Add tries the current
 * shelves first; if there is no room, Grow packs everything again and redirects the existing
 * sprites to a new texture. The layout, the texture and the sprite rectangles describe the same
 * picture and so change together. When nothing fits within the size limit, all three stay as they
 * were and the caller gets a reason.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <numeric>

namespace eng {
namespace {

std::string SizeText(int width, int height) { return std::to_string(width) + " × " + std::to_string(height); }

}  // namespace

TextureAtlas::TextureAtlas(std::string name, int padding, int initialSize, int maxSize)
    : name_(std::move(name)), padding_(std::max(padding, 0)), maxSize_(std::max(maxSize, 1)) {
  const int side = std::clamp(initialSize, 1, maxSize_);
  // The first shelf starts one padding below the top edge.
  layout_ = Layout{side, side, {}, padding_};
  texture_ = std::make_shared<Texture>(name_, side, side);
}

// Takes the first shelf that is tall enough and has width left, else opens a new one below. With
// padding 2 in an empty 256 square, 30 × 20 lands at 2, 2; a following 40 × 20 lands at 34, 2, and
// the next shelf would start at y 24. A failed call leaves the layout untouched.
std::optional<glm::ivec2> TextureAtlas::Place(Layout& layout, glm::ivec2 size) const {
  const int right = layout.width - padding_;
  for (Shelf& shelf : layout.shelves) {
    if (size.y <= shelf.height && shelf.nextX + size.x <= right) {
      const glm::ivec2 at{shelf.nextX, shelf.y};
      shelf.nextX += size.x + padding_;
      return at;
    }
  }
  if (padding_ + size.x > right || layout.nextShelfY + size.y > layout.height - padding_) return std::nullopt;
  layout.shelves.push_back(Shelf{layout.nextShelfY, size.y, padding_ + size.x + padding_});
  const glm::ivec2 at{padding_, layout.nextShelfY};
  layout.nextShelfY += size.y + padding_;
  return at;
}

// Rectangles are x, y, width, height, so `z` is the width and `w` the height. Nothing is clipped:
// both regions must lie inside their buffers.
void TextureAtlas::Blit(const Texture& from, glm::ivec4 fromRect, std::vector<std::uint32_t>& to, int toWidth,
                        glm::ivec2 at) {
  const std::vector<std::uint32_t>& source = from.pixels();
  for (int row = 0; row < fromRect.w; ++row) {
    const auto begin = source.begin() + static_cast<std::ptrdiff_t>((fromRect.y + row) * from.width() + fromRect.x);
    std::copy(begin, begin + fromRect.z, to.begin() + static_cast<std::ptrdiff_t>((at.y + row) * toWidth + at.x));
  }
}

std::shared_ptr<Sprite> TextureAtlas::MakeSprite(const std::string& spriteName, glm::ivec4 rect, float pixelsPerUnit,
                                                 glm::vec2 pivot) const {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = spriteName;
  sprite->texture = texture_;
  sprite->rect = rect;
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->pivot = pivot;
  return sprite;
}

SpriteRef TextureAtlas::Add(const std::string& spriteName, const Texture& source, std::string& error,
                            float pixelsPerUnit, glm::vec2 pivot) {
  const glm::ivec2 size{source.width(), source.height()};
  if (size.x <= 0 || size.y <= 0) {
    error = "texture \"" + source.name() + "\" is empty";
    return nullptr;
  }
  Layout trial = layout_;
  if (std::optional<glm::ivec2> at = Place(trial, size)) {
    layout_ = std::move(trial);
    const int width = texture_->width();
    // MutablePixels also raises the version, which tells backends to upload the atlas again.
    Blit(source, {0, 0, size.x, size.y}, texture_->MutablePixels(), width, *at);
    sprites_.push_back(MakeSprite(spriteName, {at->x, at->y, size.x, size.y}, pixelsPerUnit, pivot));
    return sprites_.back();
  }
  if (!Grow(source, spriteName, pixelsPerUnit, pivot)) {
    error = "atlas \"" + name_ + "\" is full: \"" + source.name() + "\" (" + SizeText(size.x, size.y) +
            ") does not fit within " + SizeText(maxSize_, maxSize_);
    return nullptr;
  }
  return sprites_.back();
}

// Packs everything again, tallest first, into the smallest larger atlas that holds it all.
bool TextureAtlas::Grow(const Texture& source, const std::string& spriteName, float pixelsPerUnit, glm::vec2 pivot) {
  std::vector<glm::ivec4> rects;
  for (const auto& sprite : sprites_) rects.push_back(sprite->rect);
  rects.push_back({-1, -1, source.width(), source.height()});  // the newcomer, read from `source`
  std::vector<std::size_t> order(rects.size());
  std::iota(order.begin(), order.end(), 0);
  // Tall pieces open the shelves so that shorter ones can fill them. Only the indices are sorted,
  // so `rects` stays in step with `sprites_`.
  std::stable_sort(order.begin(), order.end(),
                   [&rects](std::size_t a, std::size_t b) { return rects[a].w > rects[b].w; });

  glm::ivec2 side{layout_.width, layout_.height};
  while (true) {
    // The first pass keeps the current size, as sorting by height may already make room.
    Layout layout{side.x, side.y, {}, padding_};
    std::vector<glm::ivec2> places(rects.size());
    bool fits = true;
    for (std::size_t index : order) {
      std::optional<glm::ivec2> at = Place(layout, {rects[index].z, rects[index].w});
      if (!at) {
        fits = false;
        break;
      }
      places[index] = *at;
    }
    if (fits) {
      auto grown = std::make_shared<Texture>(name_, side.x, side.y);
      std::vector<std::uint32_t>& pixels = grown->MutablePixels();
      // Stops before the last entry, the newcomer, whose pixels are not in the old texture.
      for (std::size_t i = 0; i + 1 < rects.size(); ++i) {
        Blit(*texture_, rects[i], pixels, side.x, places[i]);
        // The sprite objects are changed in place, so holders of them see the new texture and
        // position.
        sprites_[i]->texture = grown;
        sprites_[i]->rect = {places[i].x, places[i].y, rects[i].z, rects[i].w};
      }
      const glm::ivec2 at = places.back();
      Blit(source, {0, 0, source.width(), source.height()}, pixels, side.x, at);
      texture_ = grown;
      layout_ = std::move(layout);
      sprites_.push_back(MakeSprite(spriteName, {at.x, at.y, source.width(), source.height()}, pixelsPerUnit, pivot));
      return true;
    }
    if (side.x >= maxSize_ && side.y >= maxSize_) return false;
    // Double the shorter side (width first), so the atlas stays near square.
    if (side.x <= side.y && side.x < maxSize_) {
      side.x = std::min(side.x * 2, maxSize_);
    } else {
      side.y = std::min(side.y * 2, maxSize_);
    }
  }
}

SpriteRef TextureAtlas::Find(const std::string& spriteName) const {
  // When names repeat, the sprite added first is found.
  for (const auto& sprite : sprites_) {
    if (sprite->name == spriteName) return sprite;
  }
  return nullptr;
}

}  // namespace eng
