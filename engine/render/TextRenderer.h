#pragma once

#include <SDL.h>

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawList.h"

namespace eng {

// Draws DrawItem::Text with one SDL renderer: each line is rendered once into a
// texture and kept, least recently used first out, by text, pixel size and colour.
// Opacity is applied when drawing, so fades reuse the same lines.
class TextRenderer {
 public:
  static constexpr std::size_t kDefaultCapacity = 512;

  explicit TextRenderer(SDL_Renderer* renderer, std::size_t capacity = kDefaultCapacity);
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer();

  void Draw(const DrawItem& item);
  std::size_t cachedLines() const { return lru_.size(); }
  std::size_t capacity() const { return capacity_; }
  void Clear();

 private:
  struct Line {
    std::string key;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  // The line's texture, rendered on a miss; nullptr for blank lines.
  const Line* Fetch(std::string_view text, int pixelSize, SDL_Color color);
  void EvictOverCapacity();
  void ReportMissingFontOnce();

  SDL_Renderer* renderer_;
  std::size_t capacity_;
  std::list<Line> lru_;  // most recently used first
  std::unordered_map<std::string, std::list<Line>::iterator> byKey_;
  std::string keyScratch_;
  bool reportedMissingFont_ = false;
};

}  // namespace eng
