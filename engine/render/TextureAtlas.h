#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

// Packs many small textures into one, on shelves with a transparent gap around
// each region, so a frame draws them from a single texture. The atlas starts
// small and doubles a side at a time up to maxSize; when it grows, the texture
// is replaced and every sprite it handed out is moved to the new one.
class TextureAtlas {
 public:
  static constexpr int kMaxSize = 4096;

  explicit TextureAtlas(std::string name, int padding = 2, int initialSize = 256, int maxSize = kMaxSize);

  // Copies `source` in and returns the sprite of its region; nullptr with a reason when it cannot fit.
  SpriteRef Add(const std::string& spriteName, const Texture& source, std::string& error, float pixelsPerUnit = 100.0f,
                glm::vec2 pivot = glm::vec2(0.5f));
  SpriteRef Find(const std::string& spriteName) const;

  const TextureRef& texture() const { return texture_; }
  int padding() const { return padding_; }
  std::size_t spriteCount() const { return sprites_.size(); }

 private:
  struct Shelf {
    int y;
    int height;
    int nextX;
  };
  struct Layout {
    int width;
    int height;
    std::vector<Shelf> shelves;
    int nextShelfY;
  };
  std::optional<glm::ivec2> Place(Layout& layout, glm::ivec2 size) const;
  bool Grow(const Texture& source, const std::string& spriteName, float pixelsPerUnit, glm::vec2 pivot);
  std::shared_ptr<Sprite> MakeSprite(const std::string& spriteName, glm::ivec4 rect, float pixelsPerUnit,
                                     glm::vec2 pivot) const;
  static void Blit(const Texture& from, glm::ivec4 fromRect, std::vector<std::uint32_t>& to, int toWidth,
                   glm::ivec2 at);

  std::string name_;
  int padding_;
  int maxSize_;
  Layout layout_;
  TextureRef texture_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace eng
