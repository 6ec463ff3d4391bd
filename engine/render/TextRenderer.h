#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/LruCache.h"

namespace eng {

// Draws DrawItem::Text with one SDL renderer: each line is rendered once into a
// texture and kept, least recently used first out, by text, pixel size and colour.
class TextRenderer {
 public:
  static constexpr std::size_t kDefaultCapacity = 256;

  explicit TextRenderer(SDL_Renderer* renderer, std::size_t capacity = kDefaultCapacity);

  void Draw(const DrawItem& item);
  std::size_t cachedLines() const { return lines_.size(); }
  void Clear() { lines_.Clear(); }

 private:
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  // The line's texture, rendered on a miss; nullptr for blank lines.
  const Line* Fetch(std::string_view text, int pixelSize, SDL_Color color);

  SDL_Renderer* renderer_;
  LruCache<Line> lines_;
  std::string keyScratch_;
};

}  // namespace eng
