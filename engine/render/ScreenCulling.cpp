/*
 * Culls draws by comparing axis-aligned boxes in screen pixels, with y running down from the top
 * left. IsVisible first rejects what cannot show whatever its place, then tests the box from
 * Bounds against the screen and, when the item has one, its clip rectangle. Text skips the box
 * tests.
 */
#include "engine/render/ScreenCulling.h"

#include <cmath>
#include <limits>

namespace eng {
namespace {

glm::vec4 QuadBounds(const DrawItem& item) {
  const glm::vec2 half = glm::abs(item.size) * 0.5f;
  glm::vec2 extent = half;
  if (item.rotationDegrees != 0.0f) {
    const float radians = glm::radians(item.rotationDegrees);
    const float c = std::abs(std::cos(radians));
    const float s = std::abs(std::sin(radians));
    // The upright box around the turned quad: half sizes (50, 10) at 90 degrees become (10, 50).
    extent = {half.x * c + half.y * s, half.x * s + half.y * c};
  }
  return {item.center - extent, item.center + extent};
}

glm::vec4 MeshBounds(const DrawItem& item) {
  constexpr float kHuge = std::numeric_limits<float>::max();
  // Starting inside out lets the first vertex set both corners; with no vertices the box stays
  // inverted and overlaps nothing.
  glm::vec2 low{kHuge};
  glm::vec2 high{-kHuge};
  for (const DrawVertex& v : item.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  return {low, high};
}

// Strict comparisons, so boxes that merely share an edge do not overlap.
bool Overlaps(const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

bool HasClip(const DrawItem& item) { return item.clip.z > 0.0f && item.clip.w > 0.0f; }

}  // namespace

glm::vec4 ScreenCulling::Bounds(const DrawItem& item) {
  switch (item.kind) {
    case DrawItem::Kind::Triangles:
      return MeshBounds(item);
    case DrawItem::Kind::Quad:
    case DrawItem::Kind::Text:
      break;
  }
  return QuadBounds(item);
}

bool ScreenCulling::IsVisible(const DrawItem& item, const Screen& screen) {
  if (item.color.a <= 0.0f) return false;
  if (item.kind == DrawItem::Kind::Text) return !item.text.empty();  // glyphs may overflow their box
  if (item.kind == DrawItem::Kind::Triangles && item.vertices.size() < 3) return false;
  if (item.kind == DrawItem::Kind::Quad && (item.size.x == 0.0f || item.size.y == 0.0f)) return false;
  const glm::vec4 bounds = Bounds(item);
  const glm::vec4 screenRect{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  if (!Overlaps(bounds, screenRect)) return false;
  if (!HasClip(item)) return true;
  // Width and height become the far corner: clip (10, 20, 30, 40) gives (10, 20, 40, 60).
  const glm::vec4 clipRect{item.clip.x, item.clip.y, item.clip.x + item.clip.z, item.clip.y + item.clip.w};
  return Overlaps(bounds, clipRect);
}

}  // namespace eng
