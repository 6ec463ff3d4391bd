#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/BandWorkers.h"
#include "engine/render/DrawList.h"
#include "engine/render/LruCache.h"

namespace eng {

struct PaintPrimitive;

// Paints a DrawList straight into a 32-bit ARGB surface on the CPU: nearest
// texel sampling, straight-alpha blending, clip rectangles. Textures are read
// from memory as they are, so changed pixels show at once and nothing is
// uploaded. Horizontal bands of the frame are painted on several threads; each
// pixel sees the same operations in the same order whatever the number of
// threads, so frames are identical on every machine. Used where there is no
// display: it is far faster than SDL's software renderer for tinted, scaled and
// turned sprites.
class SurfacePainter {
 public:
  static constexpr std::size_t kDefaultTextCapacity = 256;

  // `threads` counts the calling thread; 0 picks one per core (up to a few).
  explicit SurfacePainter(std::size_t textCapacity = kDefaultTextCapacity, unsigned threads = 0);
  SurfacePainter(const SurfacePainter&) = delete;
  SurfacePainter& operator=(const SurfacePainter&) = delete;
  ~SurfacePainter();

  // Clears `target` to the list's background (opaque) and draws every item in order.
  void Paint(const DrawList& list, SDL_Surface* target);
  std::size_t cachedTextLines() const { return lines_.size(); }
  unsigned threadCount() const { return workers_.threadCount(); }

 private:
  void Collect(const DrawList& list, int width, int height);
  void CollectText(const DrawItem& item, const glm::ivec4& clip);
  SDL_Surface* FetchLine(std::string_view text, int pixelSize, SDL_Color color);
  // Whether every texel of that part of the texture is opaque; worked out once per version of the texture.
  bool IsOpaque(const Texture& texture, const glm::ivec4& rect);
  // The last primitive that paints every pixel of the screen opaquely, so nothing before it (nor the clear)
  // can show; none when there is no such primitive.
  std::optional<std::size_t> LastCoveringAll(int width, int height) const;

  struct OpaqueCheck {
    std::uint64_t version;
    glm::ivec4 rect;
    bool opaque;
  };
  std::unordered_map<std::uint64_t, OpaqueCheck> opaque_;

  LruCache<SDL_Surface*> lines_;
  std::string keyScratch_;
  std::vector<PaintPrimitive> primitives_;
  BandWorkers workers_;
};

}  // namespace eng
