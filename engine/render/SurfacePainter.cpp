#include "engine/render/SurfacePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include "engine/render/FontLibrary.h"
#include "engine/render/PixelSpans.h"
#include "engine/render/SdlColor.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextLines.h"

namespace eng {
namespace {

using pixels::BlendOver;
using pixels::BlendPixels;
using pixels::BlendSolidSpan;
using pixels::Channel;
using pixels::Mul255;
using pixels::ScaleChannels;

struct Tint {
  std::uint32_t r, g, b, a;
  static Tint Of(const Color& color) {
    const SDL_Color c = SdlColor::From(color);
    return {c.r, c.g, c.b, c.a};
  }
  bool WhiteRgb() const { return r == 255 && g == 255 && b == 255; }
  std::uint32_t Rgb() const { return (r << 16) | (g << 8) | b; }
};

// How texels are coloured on their way to the screen.
enum class Shading { Plain, Fade, Tinted };

// The texel as it blends over the screen: its colour, tinted, and the alpha it blends with in the alpha byte.
template <Shading kShading>
inline std::uint32_t Shaded(std::uint32_t texel, const Tint& tint) {
  if constexpr (kShading == Shading::Plain) {
    return texel;
  } else if constexpr (kShading == Shading::Fade) {
    return (Mul255(texel >> 24, tint.a) << 24) | (texel & 0x00FFFFFFu);
  } else {
    return (Mul255(texel >> 24, tint.a) << 24) | (Mul255(Channel(texel, 16), tint.r) << 16) |
           (Mul255(Channel(texel, 8), tint.g) << 8) | Mul255(Channel(texel, 0), tint.b);
  }
}

// Blends the shaded texels that texelAt(i) gives for pixels 0..count-1, a stretch of them at a time.
template <Shading kShading, class TexelAt>
inline void BlendTexels(std::uint32_t* out, int count, const Tint& tint, TexelAt texelAt) {
  constexpr int kChunk = 256;
  std::uint32_t shaded[kChunk];
  for (int done = 0; done < count; done += kChunk) {
    const int n = std::min(kChunk, count - done);
    for (int i = 0; i < n; ++i) shaded[i] = Shaded<kShading>(texelAt(done + i), tint);
    BlendPixels(out + done, shaded, n);
  }
}

// Shades `count` texels as Shaded does, several at a time: each channel times the tint's, the colour left as it is
// when fading only.
template <Shading kShading>
void ShadeTexels(std::uint32_t* out, const std::uint32_t* texels, int count, const Tint& tint) {
  if constexpr (kShading == Shading::Plain) {
    std::copy(texels, texels + count, out);
  } else {
    const bool fadeOnly = kShading == Shading::Fade;
    ScaleChannels(out, texels, count, fadeOnly ? 255 : tint.r, fadeOnly ? 255 : tint.g, fadeOnly ? 255 : tint.b,
                  tint.a);
  }
}

// A shaded texel over a run of pixels: written over them when opaque, blended when translucent.
inline void CoverRun(std::uint32_t* out, int count, std::uint32_t shaded) {
  const std::uint32_t alpha = shaded >> 24;
  if (alpha == 255) {
    std::fill(out, out + count, shaded);
  } else if (alpha != 0) {
    BlendSolidSpan(out, count, shaded, alpha);
  }
}

// The runs of pixels that one texel each covers along a stretched span, the same for every row of an upright quad,
// so they are worked out once for the rows of a band.
class TexelRuns {
 public:
  const std::vector<int>& Of(std::int32_t u, std::int32_t du, int count) {
    if (u == u_ && du == du_ && count == count_ && !runs_.empty()) return runs_;
    u_ = u;
    du_ = du;
    count_ = count;
    runs_.clear();
    for (int done = 0; done < count;) {
      const int run = std::min(count - done, PixelsOnTexel(u, du));
      runs_.push_back(run);
      done += run;
      u += run * du;
    }
    return runs_;
  }

 private:
  // How many steps of `du` from `u` (16.16 fixed point) stay on the texel u is on, counting the one at u.
  static int PixelsOnTexel(std::int32_t u, std::int32_t du) {
    if (du == 0) return std::numeric_limits<int>::max();
    const std::int64_t texelStart = std::int64_t{u >> 16} << 16;
    // The first step k with u + k·du past the texel's last or first 16.16 position.
    const std::int64_t room = du > 0 ? texelStart + 65536 - u : u - texelStart + 1;
    const std::int64_t step = du > 0 ? du : -std::int64_t{du};
    return static_cast<int>(std::min<std::int64_t>((room + step - 1) / step, std::numeric_limits<int>::max()));
  }

  std::int32_t u_ = 0, du_ = 0;
  int count_ = 0;
  std::vector<int> runs_;
};

// Texels to sample: a rectangle of an ARGB image.
struct Image {
  const std::uint32_t* pixels;
  int stride;
  int x, y, width, height;
  const TexelExtent* shown = nullptr;  // of each row of `pixels`, when known
};

inline std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

// Narrows the pixels [0, count) of a span walking texels u + i·du (16.16, all inside the row) to those on texels
// [first, last].
void KeepOnTexels(std::int32_t u, std::int32_t du, int first, int last, int& lo, int& hi) {
  const std::int64_t from = std::int64_t{first} << 16;
  const std::int64_t to = (std::int64_t{last} + 1) << 16;  // one past the last texel's positions
  if (du == 0) {
    if (u < from || u >= to) hi = lo;
    return;
  }
  const std::int64_t step = du > 0 ? du : -std::int64_t{du};
  // Forwards the walk enters the texels at `from` and leaves at `to`; backwards the other way round.
  const std::int64_t enter = du > 0 ? CeilDiv(from - u, step) : CeilDiv(u - to + 1, step);
  const std::int64_t leave = du > 0 ? CeilDiv(to - u, step) : CeilDiv(u - from + 1, step);
  lo = static_cast<int>(std::clamp<std::int64_t>(enter, lo, hi));
  hi = static_cast<int>(std::clamp<std::int64_t>(leave, lo, hi));
}

struct QuadShape {
  glm::vec2 center;
  glm::vec2 size;
  float degrees;
  bool flipX;
  bool flipY;
  double cos = 1.0;  // of the turn, worked out once per frame
  double sin = 0.0;

  static QuadShape Of(glm::vec2 center, glm::vec2 size, float degrees, bool flipX, bool flipY) {
    QuadShape shape{center, size, degrees, flipX, flipY};
    if (degrees != 0.0f) {
      const double radians = glm::radians(static_cast<double>(degrees));
      shape.cos = std::cos(radians);
      shape.sin = std::sin(radians);
    }
    return shape;
  }
};

// Texel coordinates in 16.16 fixed point: (u, v) at the first pixel, stepping by (du, dv).
struct TexelWalk {
  std::int32_t u, du, v, dv;
};

template <Shading kShading>
void SampleSpan(std::uint32_t* out, int count, const Image& image, TexelWalk walk, const Tint& tint) {
  const std::uint32_t* const pixels = image.pixels + image.y * image.stride + image.x;
  const std::int32_t stride = image.stride;
  const std::int32_t maxX = image.width - 1;
  const std::int32_t maxY = image.height - 1;
  std::int32_t u = walk.u;
  if (walk.dv == 0) {
    // Upright quads read one texel row per screen row.
    const int texelRow = std::clamp(walk.v >> 16, 0, maxY);
    const std::uint32_t* row = pixels + texelRow * stride;
    std::int32_t last = u + (count - 1) * walk.du;
    if (std::min(u, last) >= 0 && (std::max(u, last) >> 16) <= maxX) {
      if (image.shown) {
        // Clear texels at either end leave their pixels as they are.
        const TexelExtent shown = image.shown[image.y + texelRow];
        int lo = 0;
        int hi = count;
        KeepOnTexels(u, walk.du, std::max(shown.first - image.x, 0), std::min(shown.last - image.x, maxX), lo, hi);
        if (lo >= hi) return;
        out += lo;
        count = hi - lo;
        u += lo * walk.du;
        last = u + (count - 1) * walk.du;
      }
      if (kShading != Shading::Plain && walk.du > -65536 && walk.du < 65536) {
        // Stretched and tinted or faded: each texel covers a run of pixels, so it is shaded once for the run, the
        // texels of the span together.
        thread_local TexelRuns runs;
        thread_local std::vector<std::uint32_t> shaded;
        const std::int32_t firstTexel = std::min(u, last) >> 16;
        const int texels = (std::max(u, last) >> 16) - firstTexel + 1;
        shaded.resize(static_cast<std::size_t>(texels));
        ShadeTexels<kShading>(shaded.data(), row + firstTexel, texels, tint);
        // Texel by texel from the first pixel's, forwards or, flipped, backwards.
        const std::uint32_t* texel = shaded.data() + ((u >> 16) - firstTexel);
        const std::ptrdiff_t next = walk.du < 0 ? -1 : 1;
        for (const int run : runs.Of(u, walk.du, count)) {
          CoverRun(out, run, *texel);
          out += run;
          texel += next;
        }
        return;
      }
      if (kShading == Shading::Plain && walk.du == 65536) {
        BlendPixels(out, row + (u >> 16), count);  // texel for pixel
        return;
      }
      if constexpr (kShading == Shading::Plain) {
        // Scaled sprites are mostly opaque or clear texels, which a branch per pixel skips or copies at once.
        for (int i = 0; i < count; ++i, u += walk.du) {
          const std::uint32_t texel = row[u >> 16];
          const std::uint32_t alpha = texel >> 24;
          if (alpha == 255) {
            out[i] = texel;
          } else if (alpha != 0) {
            out[i] = BlendOver(texel, out[i], alpha);
          }
        }
        return;
      }
      const std::int32_t du = walk.du;
      BlendTexels<kShading>(out, count, tint, [=](int i) { return row[(u + i * du) >> 16]; });
      return;
    }
    const std::int32_t du = walk.du;
    BlendTexels<kShading>(out, count, tint, [=](int i) { return row[std::clamp((u + i * du) >> 16, 0, maxX)]; });
    return;
  }
  const std::int32_t du = walk.du;
  const std::int32_t v = walk.v;
  const std::int32_t dv = walk.dv;
  BlendTexels<kShading>(out, count, tint, [=](int i) {
    const std::int32_t tx = std::clamp((u + i * du) >> 16, 0, maxX);
    const std::int32_t ty = std::clamp((v + i * dv) >> 16, 0, maxY);
    return pixels[ty * stride + tx];
  });
}

void FillSpan(std::uint32_t* out, int count, const Tint& tint) {
  if (tint.a == 255) {
    std::fill(out, out + count, 0xFF000000u | tint.Rgb());
    return;
  }
  BlendSolidSpan(out, count, tint.Rgb(), tint.a);
}

// Narrows [lo, hi) to the steps k with 0 <= start + k·step < 1.
void KeepInsideUnit(double start, double step, int& lo, int& hi) {
  if (std::abs(step) < 1e-12) {
    if (start < 0.0 || start >= 1.0) hi = lo;
    return;
  }
  const double toZero = -start / step;
  const double toOne = (1.0 - start) / step;
  auto clampToInt = [](double k) { return static_cast<int>(std::clamp(k, -1e9, 1e9)); };
  if (step > 0.0) {
    lo = std::max(lo, clampToInt(std::ceil(toZero)));
    hi = std::min(hi, clampToInt(std::ceil(toOne)));
  } else {
    hi = std::min(hi, clampToInt(std::floor(toZero)) + 1);
    lo = std::max(lo, clampToInt(std::floor(toOne)) + 1);
  }
}

// Pixel rows and columns [x0, x1) × [y0, y1) that may be painted.
struct Area {
  int x0, y0, x1, y1;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  Area Rows(int top, int bottom) const { return {x0, std::max(y0, top), x1, std::min(y1, bottom)}; }
};

struct Surface {
  std::uint32_t* pixels;
  int stride;  // in pixels
  int width;
  std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

// Which rows of a band hold the same pixels as the row above them across the whole width. A layer that does the
// same to two such rows leaves them the same, so it paints the upper one and copies it into the lower. The band's
// top row is never taken as the same: the row above it belongs to a band another thread may be painting.
struct RepeatedRows {
  std::uint8_t* same;  // by row
  int top, bottom;     // the band's rows
  bool copying;        // whether rows are copied, or painted all the same
  std::size_t copied = 0;

  bool Same(int y) const { return y > top && same[y] != 0; }
  void Set(int y, bool repeated) {
    if (y >= top && y < bottom) same[y] = y > top && repeated;
  }
};

// What a quad does to one row: nothing, a span of texels read as another row may read them, or a span only that
// row gets (a turned quad reads along a slant).
struct RowRead {
  enum class Kind { None, Span, Unique };
  Kind kind = Kind::None;
  int lo = 0, hi = 0;
  std::int32_t u = 0, du = 0, texelRow = 0;

  bool DoesTheSameAs(const RowRead& other) const {
    return kind != Kind::Unique && kind == other.kind && lo == other.lo && hi == other.hi && u == other.u &&
           du == other.du && texelRow == other.texelRow;
  }
};

// A rectangle turned clockwise about its centre, filled solid or with texels mapped across it (u along its width, v
// down its height). A row that gets what the row above got is copied from it when the two were the same before, or
// whatever they were when the quad is opaque.
void FillQuad(const Surface& surface, RepeatedRows& rows, const Area& area, const Image* image, const QuadShape& quad,
              const Tint& tint, bool opaque) {
  const double cs = quad.cos;
  const double sn = quad.sin;
  const double w = quad.size.x;
  const double h = quad.size.y;
  const double extentX = std::abs(w / 2 * cs) + std::abs(h / 2 * sn);
  const double extentY = std::abs(w / 2 * sn) + std::abs(h / 2 * cs);
  const int left = std::max(area.x0, static_cast<int>(std::floor(quad.center.x - extentX)));
  const int right = std::min(area.x1, static_cast<int>(std::ceil(quad.center.x + extentX)));
  const int top = std::max(area.y0, static_cast<int>(std::floor(quad.center.y - extentY)));
  const int bottom = std::min(area.y1, static_cast<int>(std::ceil(quad.center.y + extentY)));
  if (left >= right || top >= bottom) return;

  // The turn undone: offset d from the centre maps to u = (d.x cos + d.y sin) / w + ½, v = (−d.x sin + d.y cos) / h +
  // ½.
  const double dudx = cs / w;
  const double dvdx = -sn / h;
  const double texelsX = image ? image->width * 65536.0 : 0.0;
  const double texelsY = image ? image->height * 65536.0 : 0.0;
  const Shading shading = tint.a == 255 && tint.WhiteRgb() ? Shading::Plain
                          : tint.WhiteRgb()                ? Shading::Fade
                                                           : Shading::Tinted;
  RowRead above;  // what this quad did to the row above
  for (int y = top; y < bottom; ++y) {
    const double dy = y + 0.5 - quad.center.y;
    const double dx = left + 0.5 - quad.center.x;
    const double u0 = (dx * cs + dy * sn) / w + 0.5;
    const double v0 = (-dx * sn + dy * cs) / h + 0.5;
    int lo = 0;
    int hi = right - left;
    KeepInsideUnit(u0, dudx, lo, hi);
    KeepInsideUnit(v0, dvdx, lo, hi);
    RowRead read;
    TexelWalk walk{};
    if (lo < hi) {
      read = {RowRead::Kind::Span, lo, hi};
      if (image) {
        walk = {static_cast<std::int32_t>((u0 + lo * dudx) * texelsX), static_cast<std::int32_t>(dudx * texelsX),
                static_cast<std::int32_t>((v0 + lo * dvdx) * texelsY), static_cast<std::int32_t>(dvdx * texelsY)};
        // A flip mirrors the walk: texel n − 1 − t instead of t.
        if (quad.flipX) {
          walk.u = static_cast<std::int32_t>(texelsX) - 1 - walk.u;
          walk.du = -walk.du;
        }
        if (quad.flipY) {
          walk.v = static_cast<std::int32_t>(texelsY) - 1 - walk.v;
          walk.dv = -walk.dv;
        }
        read.u = walk.u;
        read.du = walk.du;
        read.texelRow = std::clamp(walk.v >> 16, 0, image->height - 1);
        if (walk.dv != 0) read.kind = RowRead::Kind::Unique;
      }
    }
    const bool repeat = read.kind != RowRead::Kind::None && read.DoesTheSameAs(above);
    const bool wasSame = rows.Same(y);
    const bool wholeRow = left + lo == 0 && left + hi == surface.width;
    rows.Set(y, opaque && wholeRow && read.kind != RowRead::Kind::None ? repeat : wasSame && read.DoesTheSameAs(above));
    above = read;
    if (read.kind == RowRead::Kind::None) continue;
    std::uint32_t* out = surface.Row(y) + left + lo;
    if (rows.copying && repeat && (opaque || wasSame)) {
      ++rows.copied;
      std::copy(surface.Row(y - 1) + left + lo, surface.Row(y - 1) + left + hi, out);
      continue;
    }
    if (!image) {
      FillSpan(out, hi - lo, tint);
      continue;
    }
    switch (shading) {
      case Shading::Plain:
        SampleSpan<Shading::Plain>(out, hi - lo, *image, walk, tint);
        break;
      case Shading::Fade:
        SampleSpan<Shading::Fade>(out, hi - lo, *image, walk, tint);
        break;
      case Shading::Tinted:
        SampleSpan<Shading::Tinted>(out, hi - lo, *image, walk, tint);
        break;
    }
  }
  // The row below the quad got nothing, unlike its last row.
  if (above.kind != RowRead::Kind::None) rows.Set(bottom, false);
}

// Which side of the edge a→b a point lies on, scaled by the edge's length.
struct Edge {
  double a, b, c;  // value(p) = a·p.x + b·p.y + c
  Edge(glm::vec2 from, glm::vec2 to)
      : a(-(static_cast<double>(to.y) - from.y)),
        b(static_cast<double>(to.x) - from.x),
        c(-(a * from.x + b * from.y)) {}
  double At(double x, double y) const { return a * x + b * y + c; }
  // Pixels exactly on an edge shared by two triangles belong to one of them only.
  bool Owns(double value) const { return value > 0.0 || (value == 0.0 && (a > 0.0 || (a == 0.0 && b > 0.0))); }
};

void FillTriangle(const Surface& surface, RepeatedRows& rows, const Area& area, const DrawVertex* v0,
                  const DrawVertex* v1, const DrawVertex* v2, const Color& itemColor, const Texture* texture) {
  const double area2 = Edge(v1->position, v2->position).At(v0->position.x, v0->position.y);
  if (std::abs(area2) < 1e-9) return;
  if (area2 < 0.0) std::swap(v1, v2);  // wound the other way
  const DrawVertex* v[3] = {v0, v1, v2};
  const Edge edges[3] = {Edge(v1->position, v2->position), Edge(v2->position, v0->position),
                         Edge(v0->position, v1->position)};
  const double total = std::abs(area2);
  const glm::vec2 low = glm::min(glm::min(v0->position, v1->position), v2->position);
  const glm::vec2 high = glm::max(glm::max(v0->position, v1->position), v2->position);
  const int left = std::max(area.x0, static_cast<int>(std::floor(low.x)));
  const int right = std::min(area.x1, static_cast<int>(std::ceil(high.x)));
  const int top = std::max(area.y0, static_cast<int>(std::floor(low.y)));
  const int bottom = std::min(area.y1, static_cast<int>(std::ceil(high.y)));
  if (left >= right) return;
  for (int y = top; y <= bottom; ++y) rows.Set(y, false);
  // One colour over the whole triangle is taken as it is: interpolating it could round differently pixel to pixel.
  const bool sameColors = v0->color == v1->color && v1->color == v2->color;
  const Tint flat = Tint::Of(v0->color * itemColor);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = surface.Row(y);
    for (int x = left; x < right; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      const double w[3] = {edges[0].At(px, py), edges[1].At(px, py), edges[2].At(px, py)};
      if (!edges[0].Owns(w[0]) || !edges[1].Owns(w[1]) || !edges[2].Owns(w[2])) continue;
      const float b[3] = {static_cast<float>(w[0] / total), static_cast<float>(w[1] / total),
                          static_cast<float>(1.0 - (w[0] + w[1]) / total)};
      Tint tint = flat;
      glm::vec2 uv{0.0f};
      for (int i = 0; i < 3; ++i) uv += v[i]->uv * b[i];
      if (!sameColors) {
        Color shade{0, 0, 0, 0};
        for (int i = 0; i < 3; ++i) {
          shade = {shade.r + v[i]->color.r * b[i], shade.g + v[i]->color.g * b[i], shade.b + v[i]->color.b * b[i],
                   shade.a + v[i]->color.a * b[i]};
        }
        tint = Tint::Of(shade * itemColor);
      }
      if (texture) {
        const int tx = std::clamp(static_cast<int>(std::floor(uv.x * static_cast<float>(texture->width()))), 0,
                                  texture->width() - 1);
        const int ty = std::clamp(static_cast<int>(std::floor(uv.y * static_cast<float>(texture->height()))), 0,
                                  texture->height() - 1);
        const std::uint32_t texel = texture->PixelAt(tx, ty);
        tint = {Mul255(Channel(texel, 16), tint.r), Mul255(Channel(texel, 8), tint.g),
                Mul255(Channel(texel, 0), tint.b), Mul255(texel >> 24, tint.a)};
      }
      if (tint.a != 0) row[x] = tint.a == 255 ? 0xFF000000u | tint.Rgb() : BlendOver(tint.Rgb(), row[x], tint.a);
    }
  }
}

Area ClipArea(const glm::vec4& clip, int width, int height) {
  Area area{0, 0, width, height};
  if (clip.z <= 0.0f || clip.w <= 0.0f) return area;
  area.x0 = std::max(area.x0, static_cast<int>(std::floor(clip.x)));
  area.y0 = std::max(area.y0, static_cast<int>(std::floor(clip.y)));
  area.x1 = std::min(area.x1, static_cast<int>(std::ceil(clip.x + clip.z)));
  area.y1 = std::min(area.y1, static_cast<int>(std::ceil(clip.y + clip.w)));
  return area;
}

// Rows per band: small enough to share the work out, large enough to keep each thread's rows together.
constexpr int kBandRows = 64;

}  // namespace

// One thing to rasterise, resolved from a DrawItem: a quad (sprites, solid
// rectangles, lines of text) or a triangle mesh.
struct PaintPrimitive {
  Area area;
  bool isMesh = false;
  QuadShape shape{};
  bool textured = false;
  Image image{};
  Tint tint{};
  const DrawItem* mesh = nullptr;
  bool opaque = false;  // every pixel it covers is overwritten, whatever was there
  // A sprite or solid quad, told apart from another by value alone: texture by id and version, not by address.
  bool still = false;
  std::uint64_t textureId = 0;
  std::uint64_t textureVersion = 0;
};

namespace {

bool SameLayer(const PaintPrimitive& a, const PaintPrimitive& b) {
  const auto areaOf = [](const Area& r) { return std::tie(r.x0, r.y0, r.x1, r.y1); };
  const auto shapeOf = [](const QuadShape& s) {
    return std::tie(s.center.x, s.center.y, s.size.x, s.size.y, s.degrees, s.flipX, s.flipY);
  };
  const auto imageOf = [](const Image& i) { return std::tie(i.pixels, i.stride, i.x, i.y, i.width, i.height); };
  const auto tintOf = [](const Tint& c) { return std::tie(c.r, c.g, c.b, c.a); };
  return a.still && b.still && areaOf(a.area) == areaOf(b.area) && shapeOf(a.shape) == shapeOf(b.shape) &&
         a.textured == b.textured && (!a.textured || imageOf(a.image) == imageOf(b.image)) &&
         tintOf(a.tint) == tintOf(b.tint) && a.opaque == b.opaque && a.textureId == b.textureId &&
         a.textureVersion == b.textureVersion;
}

}  // namespace

SurfacePainter::SurfacePainter(std::size_t textCapacity, unsigned threads)
    : lines_(textCapacity, [](SDL_Surface*& surface) { SDL_FreeSurface(surface); }), workers_(threads) {}

SurfacePainter::~SurfacePainter() = default;

void SurfacePainter::Paint(const DrawList& list, SDL_Surface* target) {
  if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  const int width = target->w;
  const int height = target->h;
  Collect(list, width, height);

  const Surface surface{static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, width};
  const SDL_Color background = SdlColor::From(list.background);
  // Nothing shows through the screen, so the background is always opaque.
  const std::uint32_t clearTo =
      0xFF000000u | (std::uint32_t{background.r} << 16) | (std::uint32_t{background.g} << 8) | background.b;
  // Under an opaque layer over the whole screen neither the clear nor anything drawn before it shows.
  const std::optional<std::size_t> covering = LastCoveringAll(width, height);
  const bool covered = covering.has_value();
  const std::size_t first = covering.value_or(0);
  const Ground ground{width, height, covered ? std::nullopt : std::optional<std::uint32_t>(clearTo)};

  // Layers taken from a baked picture, and layers painted over them and kept as a new one.
  const Bake* from = nullptr;
  Bake* into = nullptr;
  std::size_t copied = 0;
  std::size_t baking = 0;
  if (baking_) {
    const std::size_t steady = lastGround_ == ground ? SameLayersFrom(first, lastLayers_) : 0;
    std::size_t held = bakeCount_;
    while (held > 0 && !Holds(bakes_[held - 1], ground, first)) --held;
    if (held > 0) {
      from = &bakes_[held - 1];
      copied = from->layers.size();
    }
    // Over a picture that holds, only layers the same for three frames are worth a new one.
    const std::size_t worthKeeping = held > 0 ? std::min(steady, lastSteady_) : steady;
    if (worthKeeping > copied) {
      baking = worthKeeping;
      // Kept beside the first picture, or in place of the one it starts from: each band reads its rows before it
      // writes them.
      const std::size_t slot = held > 0 ? 1 : 0;
      bakeCount_ = slot + 1;
      into = &bakes_[slot];
      into->ground = ground;
      into->layers.assign(primitives_.begin() + static_cast<std::ptrdiff_t>(first),
                          primitives_.begin() + static_cast<std::ptrdiff_t>(first + baking));
      into->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      into->repeatedRows.resize(static_cast<std::size_t>(height));
    }
    lastSteady_ = steady;
    RememberLayers(ground, first);
  }
  bakedLayersUsed_ = copied;
  repeatedRows_.resize(static_cast<std::size_t>(height));
  repeatedRowsCopied_ = 0;
  const auto copyRows = [&](const Bake& bake, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      const std::uint32_t* baked = bake.pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
      std::copy(baked, baked + width, surface.Row(y));
    }
    std::copy(bake.repeatedRows.begin() + top, bake.repeatedRows.begin() + bottom, repeatedRows_.begin() + top);
  };
  const auto keepRows = [&](Bake& bake, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      std::copy(surface.Row(y), surface.Row(y) + width, bake.pixels.data() + static_cast<std::ptrdiff_t>(y) * width);
    }
    std::copy(repeatedRows_.begin() + top, repeatedRows_.begin() + bottom, bake.repeatedRows.begin() + top);
  };

  const auto bands = static_cast<unsigned>((height + kBandRows - 1) / kBandRows);
  workers_.Run(bands, [&](unsigned band) {
    const int top = static_cast<int>(band) * kBandRows;
    const int bottom = std::min(height, top + kBandRows);
    RepeatedRows rows{repeatedRows_.data(), top, bottom, copyingRows_};
    if (from) {
      copyRows(*from, top, bottom);
    } else if (!covered) {
      for (int y = top; y < bottom; ++y) std::fill(surface.Row(y), surface.Row(y) + width, clearTo);
    }
    // Cleared rows are all alike; what a covered screen held before is not known.
    if (!from) {
      for (int y = top; y < bottom; ++y) rows.Set(y, !covered);
    }
    for (std::size_t shown = first + copied; shown <= primitives_.size(); ++shown) {
      if (into && shown == first + baking) keepRows(*into, top, bottom);
      if (shown == primitives_.size()) break;
      const PaintPrimitive& p = primitives_[shown];
      const Area area = p.area.Rows(top, bottom);
      if (area.Empty()) continue;
      if (!p.isMesh) {
        FillQuad(surface, rows, area, p.textured ? &p.image : nullptr, p.shape, p.tint, p.opaque);
        continue;
      }
      const std::vector<DrawVertex>& v = p.mesh->vertices;
      for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        FillTriangle(surface, rows, area, &v[i], &v[i + 1], &v[i + 2], p.mesh->color, p.mesh->texture.get());
      }
    }
    repeatedRowsCopied_ += rows.copied;
  });
  lines_.Trim();  // only now, so no line of this frame was freed before it was painted
}

void SurfacePainter::Collect(const DrawList& list, int width, int height) {
  primitives_.clear();
  for (const DrawItem& item : list.items()) {
    const Area area = ClipArea(item.clip, width, height);
    if (area.Empty() || item.color.a <= 0.0f) continue;
    switch (item.kind) {
      case DrawItem::Kind::Quad: {
        if (!(item.size.x > 0.0f && item.size.y > 0.0f)) break;
        PaintPrimitive quad;
        quad.area = area;
        quad.shape = QuadShape::Of(item.center, item.size, item.rotationDegrees, item.flipX, item.flipY);
        quad.tint = Tint::Of(item.color);
        if (item.texture) {
          const Texture& texture = *item.texture;
          glm::ivec4 source = item.source;
          if (source.z <= 0 || source.w <= 0) source = {0, 0, texture.width(), texture.height()};
          const int x = std::clamp(source.x, 0, texture.width());
          const int y = std::clamp(source.y, 0, texture.height());
          quad.textured = true;
          quad.image = {texture.pixels().data(),
                        texture.width(),
                        x,
                        y,
                        std::min(source.z, texture.width() - x),
                        std::min(source.w, texture.height() - y)};
          if (quad.image.width <= 0 || quad.image.height <= 0) break;
          quad.image.shown = ShownTexels(texture);
        }
        quad.opaque = quad.tint.a == 255 &&
                      (!item.texture ||
                       IsOpaque(*item.texture, {quad.image.x, quad.image.y, quad.image.width, quad.image.height}));
        quad.still = true;
        if (item.texture) {
          quad.textureId = item.texture->id();
          quad.textureVersion = item.texture->version();
        }
        primitives_.push_back(quad);
        break;
      }
      case DrawItem::Kind::Text:
        CollectText(item, glm::ivec4(area.x0, area.y0, area.x1, area.y1));
        break;
      case DrawItem::Kind::Triangles: {
        if (item.texture && (item.texture->width() <= 0 || item.texture->height() <= 0)) break;
        PaintPrimitive mesh;
        mesh.area = area;
        mesh.isMesh = true;
        mesh.mesh = &item;
        primitives_.push_back(mesh);
        break;
      }
    }
  }
}

bool SurfacePainter::IsOpaque(const Texture& texture, const glm::ivec4& rect) {
  auto found = opaque_.find(texture.id());
  if (found != opaque_.end() && found->second.version == texture.version() && found->second.rect == rect) {
    return found->second.opaque;
  }
  const std::vector<std::uint32_t>& pixels = texture.pixels();
  bool opaque = true;
  for (int y = rect.y; y < rect.y + rect.w && opaque; ++y) {
    const std::uint32_t* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * texture.width();
    for (int x = rect.x; x < rect.x + rect.z; ++x) {
      if ((row[x] >> 24) != 255u) {
        opaque = false;
        break;
      }
    }
  }
  opaque_[texture.id()] = {texture.version(), rect, opaque};
  return opaque;
}

bool SurfacePainter::Holds(const Bake& bake, const Ground& ground, std::size_t first) const {
  return !bake.layers.empty() && bake.ground == ground && SameLayersFrom(first, bake.layers) == bake.layers.size();
}

const TexelExtent* SurfacePainter::ShownTexels(const Texture& texture) {
  Shown& shown = shown_[texture.id()];
  if (shown.version == texture.version() && !shown.rows.empty()) return shown.rows.data();
  shown.version = texture.version();
  shown.rows.clear();
  const std::uint32_t* pixels = texture.pixels().data();
  for (int y = 0; y < texture.height(); ++y) {
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * texture.width();
    TexelExtent extent{0, -1};
    while (extent.first < texture.width() && (row[extent.first] >> 24) == 0) ++extent.first;
    for (extent.last = texture.width() - 1; extent.last >= extent.first && (row[extent.last] >> 24) == 0;)
      --extent.last;
    shown.rows.push_back(extent);
  }
  return shown.rows.empty() ? nullptr : shown.rows.data();
}

std::size_t SurfacePainter::SameLayersFrom(std::size_t first, const std::vector<PaintPrimitive>& layers) const {
  std::size_t same = 0;
  while (first + same < primitives_.size() && same < layers.size() &&
         SameLayer(primitives_[first + same], layers[same])) {
    ++same;
  }
  return same;
}

void SurfacePainter::RememberLayers(const Ground& ground, std::size_t first) {
  lastGround_ = ground;
  lastLayers_.clear();
  for (std::size_t i = first; i < primitives_.size() && primitives_[i].still; ++i)
    lastLayers_.push_back(primitives_[i]);
}

std::optional<std::size_t> SurfacePainter::LastCoveringAll(int width, int height) const {
  for (std::size_t i = primitives_.size(); i-- > 0;) {
    const PaintPrimitive& p = primitives_[i];
    if (p.isMesh || !p.opaque || p.shape.degrees != 0.0f) continue;
    if (p.area.x0 > 0 || p.area.y0 > 0 || p.area.x1 < width || p.area.y1 < height) continue;
    // Edges on or beyond the screen's: every pixel centre lies inside, so every pixel is painted.
    const glm::vec2 half = p.shape.size * 0.5f;
    if (p.shape.center.x - half.x <= 0.0f && p.shape.center.x + half.x >= static_cast<float>(width) &&
        p.shape.center.y - half.y <= 0.0f && p.shape.center.y + half.y >= static_cast<float>(height)) {
      return i;
    }
  }
  return std::nullopt;
}

SDL_Surface* SurfacePainter::FetchLine(std::string_view text, int pixelSize, SDL_Color color) {
  if (text.empty()) return nullptr;
  TextLines::Key(keyScratch_, text, pixelSize, color);
  if (SDL_Surface** cached = lines_.Find(keyScratch_)) return *cached;
  SDL_Surface* surface = TextLines::Render(text, pixelSize, color);
  return surface ? lines_.Insert(keyScratch_, surface) : nullptr;
}

void SurfacePainter::CollectText(const DrawItem& item, const glm::ivec4& clip) {
  TTF_Font* font = FontLibrary::Shared().Font(item.fontSize);
  if (!font) {
    FontLibrary::Shared().ReportMissingOnce();
    return;
  }
  const int pixelSize = FontLibrary::PixelSize(item.fontSize);
  const float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  const SDL_Color color = SdlColor::From(item.color);
  const std::vector<std::string_view> texts = TextLayout::SplitLines(item.text);

  std::vector<SDL_Surface*> lines;
  std::vector<float> widths;
  for (std::string_view text : texts) {
    SDL_Surface* line = FetchLine(text, pixelSize, color);
    lines.push_back(line);
    widths.push_back(line ? static_cast<float>(line->w) : 0.0f);
  }
  const std::vector<glm::vec2> corners = TextLayout::Place(widths, lineHeight, item.align, item.center, item.size);
  const double radians = glm::radians(static_cast<double>(item.rotationDegrees));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SDL_Surface* line = lines[i];
    if (!line) continue;
    const glm::vec2 size{static_cast<float>(line->w), static_cast<float>(line->h)};
    glm::vec2 center = glm::round(corners[i]) + size / 2.0f;
    if (item.rotationDegrees != 0.0f) {
      // Lines turn with their box, about the box's centre.
      const glm::dvec2 offset = glm::dvec2(center - item.center);
      center = item.center + glm::vec2(offset.x * std::cos(radians) - offset.y * std::sin(radians),
                                       offset.x * std::sin(radians) + offset.y * std::cos(radians));
    }
    PaintPrimitive quad;
    quad.area = {clip.x, clip.y, clip.z, clip.w};
    quad.shape = QuadShape::Of(center, size, item.rotationDegrees, false, false);
    quad.textured = true;
    quad.image = {static_cast<const std::uint32_t*>(line->pixels), line->pitch / 4, 0, 0, line->w, line->h};
    quad.tint = {255, 255, 255, color.a};  // the line already has its colour
    primitives_.push_back(quad);
  }
}

}  // namespace eng
