#pragma once

#include <SDL.h>

#include <atomic>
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

// The first and last texel of a texture's row that is not fully clear; last < first when the whole row is.
struct TexelExtent {
  std::int32_t first;
  std::int32_t last;
};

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
  // Layers at the bottom of the frame that stayed the same since the frame before are painted once and then
  // copied; on by default. Either way every frame has the same pixels.
  void SetBakingStaticLayers(bool bake) { baking_ = bake; }
  // How many layers the last frame copied from its baked picture.
  std::size_t bakedLayersUsed() const { return bakedLayersUsed_; }
  // A layer that does the same to a row as to the row above, when the two held the same pixels (or whatever they
  // held, when the layer is opaque), copies the row above instead of painting it; on by default. Either way every
  // frame has the same pixels.
  void SetCopyingRepeatedRows(bool copy) { copyingRows_ = copy; }
  // How many rows the layers of the last frame copied so.
  std::size_t repeatedRowsCopied() const { return repeatedRowsCopied_.load(); }
  std::size_t cachedTextLines() const { return lines_.size(); }
  unsigned threadCount() const { return workers_.threadCount(); }

 private:
  void Collect(const DrawList& list, int width, int height);
  void CollectText(const DrawItem& item, const glm::ivec4& clip);
  SDL_Surface* FetchLine(std::string_view text, int pixelSize, SDL_Color color);
  // Whether every texel of that part of the texture is opaque; worked out once per version of the texture.
  bool IsOpaque(const Texture& texture, const glm::ivec4& rect);
  // Where the texels that are not clear lie in each row of the texture; worked out once per version of it.
  const TexelExtent* ShownTexels(const Texture& texture);
  // The last primitive that paints every pixel of the screen opaquely, so nothing before it (nor the clear)
  // can show; none when there is no such primitive.
  std::optional<std::size_t> LastCoveringAll(int width, int height) const;

  // What the bottom of a frame starts from: the clear (none when a covering layer hides it) and the size.
  struct Ground {
    int width = 0;
    int height = 0;
    std::optional<std::uint32_t> clearTo;
    bool operator==(const Ground&) const = default;
  };
  // How many of the layers from `first` on (sprites and solid quads, up to the first text or mesh) are the
  // same as `layers`, in the same order.
  std::size_t SameLayersFrom(std::size_t first, const std::vector<PaintPrimitive>& layers) const;
  // The layers painted from `first` in the last frame, to tell which stayed the same.
  void RememberLayers(const Ground& ground, std::size_t first);

  // The picture of the bottom layers of a frame, composed once and copied into every frame that starts with
  // the same layers on the same ground: painting the same layers over the same start gives the same pixels.
  struct Bake {
    Ground ground;
    std::vector<PaintPrimitive> layers;
    std::vector<std::uint32_t> pixels;       // rows of ground.width
    std::vector<std::uint8_t> repeatedRows;  // which rows of the picture are the same as the row above
  };
  // Whether a frame starts with the bake's layers on its ground.
  bool Holds(const Bake& bake, const Ground& ground, std::size_t first) const;
  // Two pictures at most: the first made, and one of more layers painted over it when those stayed the same for
  // three frames. Layers that change now and then (a fading tint) so never cost the first picture's layers.
  Bake bakes_[2];
  std::size_t bakeCount_ = 0;
  Ground lastGround_;
  std::vector<PaintPrimitive> lastLayers_;
  std::size_t lastSteady_ = 0;  // how many layers the last frame had the same as the frame before

  struct OpaqueCheck {
    std::uint64_t version;
    glm::ivec4 rect;
    bool opaque;
  };
  std::unordered_map<std::uint64_t, OpaqueCheck> opaque_;
  struct Shown {
    std::uint64_t version;
    std::vector<TexelExtent> rows;
  };
  std::unordered_map<std::uint64_t, Shown> shown_;

  LruCache<SDL_Surface*> lines_;
  std::string keyScratch_;
  std::vector<PaintPrimitive> primitives_;
  std::vector<std::uint8_t> repeatedRows_;  // which rows of the frame being painted are the same as the row above
  BandWorkers workers_;
  bool baking_ = true;
  bool copyingRows_ = true;
  std::size_t bakedLayersUsed_ = 0;
  std::atomic<std::size_t> repeatedRowsCopied_ = 0;
};

}  // namespace eng
