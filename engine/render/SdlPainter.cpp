/*
 * Turns a DrawList into SDL render calls, in list order, so later items cover earlier ones. Paint
 * resets the blend mode and clip, clears the target, then sets each item's clip before handing it
 * to the quad, text or triangle path. Upright quads use SDL's rectangle calls, while turned solid
 * quads and meshes go through SDL_RenderGeometry. The clip last set is remembered in `clip_`, so
 * it must change together with the renderer's own.
 */
#include "engine/render/SdlPainter.h"

#include <cmath>

#include "engine/render/SdlColor.h"

namespace eng {
namespace {

bool HasArea(const glm::vec4& rect) { return rect.z > 0.0f && rect.w > 0.0f; }

// Rounds outwards so that partly covered pixels stay inside the clip: x 10.4 with width 5.2 spans
// 10 to 16, a width of 6.
SDL_Rect ToPixelRect(const glm::vec4& rect) {
  const int left = static_cast<int>(std::floor(rect.x));
  const int top = static_cast<int>(std::floor(rect.y));
  const int right = static_cast<int>(std::ceil(rect.x + rect.z));
  const int bottom = static_cast<int>(std::ceil(rect.y + rect.w));
  return {left, top, right - left, bottom - top};
}

SDL_RendererFlip FlipOf(const DrawItem& item) {
  int flip = SDL_FLIP_NONE;
  if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (item.flipY) flip |= SDL_FLIP_VERTICAL;
  return static_cast<SDL_RendererFlip>(flip);
}

// The corners of a quad turned clockwise about its centre: top left, top right, bottom right, bottom left.
void TurnedCorners(const DrawItem& item, SDL_FPoint corners[4]) {
  const float radians = glm::radians(item.rotationDegrees);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const glm::vec2 half = item.size * 0.5f;
  const glm::vec2 offsets[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2& o = offsets[i];
    // With y running down, this rotation is clockwise on screen: at 90 degrees an offset of (1, 0)
    // becomes (0, 1), from right of the centre to below it.
    corners[i] = {item.center.x + o.x * c - o.y * s, item.center.y + o.x * s + o.y * c};
  }
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), text_(renderer) {}

void SdlPainter::Paint(const DrawList& list) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Matches the clip just removed from the renderer; a stale value would make ApplyClip skip a
  // clip that is needed.
  clip_ = glm::vec4(0.0f);
  const SDL_Color background = SdlColor::From(list.background);
  // Nothing shows through the screen, so the background is always opaque.
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer_);
  for (const DrawItem& item : list.items()) {
    ApplyClip(item.clip);
    switch (item.kind) {
      case DrawItem::Kind::Quad:
        DrawQuad(item);
        break;
      case DrawItem::Kind::Text:
        text_.Draw(item);
        break;
      case DrawItem::Kind::Triangles:
        DrawTriangles(item);
        break;
    }
  }
  // Leaves the renderer unclipped for whatever draws after this list.
  ApplyClip(glm::vec4(0.0f));
  textures_.PurgeExpired();
}

void SdlPainter::ApplyClip(const glm::vec4& clip) {
  // Clips without area all become zero, so they compare equal and mean "no clip" instead of hiding
  // everything.
  const glm::vec4 wanted = HasArea(clip) ? clip : glm::vec4(0.0f);
  if (wanted == clip_) return;
  clip_ = wanted;
  if (!HasArea(wanted)) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect rect = ToPixelRect(wanted);
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlPainter::DrawQuad(const DrawItem& item) {
  if (item.texture) {
    // A texture that cannot be had leaves the quad undrawn; falling through would paint a solid
    // block in its place.
    if (SDL_Texture* texture = textures_.Get(item.texture)) DrawTexturedQuad(item, texture);
    return;
  }
  DrawSolidQuad(item);
}

void SdlPainter::DrawTexturedQuad(const DrawItem& item, SDL_Texture* texture) {
  const SDL_Color tint = SdlColor::From(item.color);
  // Colour and alpha mods stay on the texture between draws, and items may share one, so both are
  // set for every draw.
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  // A source region without width or height stands for the whole texture, which SDL takes as a
  // null rectangle.
  const bool wholeTexture = item.source.z <= 0 || item.source.w <= 0;
  const SDL_Rect source{item.source.x, item.source.y, item.source.z, item.source.w};
  const SDL_FRect target{item.center.x - item.size.x / 2.0f, item.center.y - item.size.y / 2.0f, item.size.x,
                         item.size.y};
  const SDL_RendererFlip flip = FlipOf(item);
  if (item.rotationDegrees == 0.0f && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, texture, wholeTexture ? nullptr : &source, &target);
  } else {
    // The null centre makes SDL turn the quad about the middle of `target`, clockwise for positive
    // degrees, in line with TurnedCorners.
    SDL_RenderCopyExF(renderer_, texture, wholeTexture ? nullptr : &source, &target, item.rotationDegrees, nullptr,
                      flip);
  }
}

void SdlPainter::DrawSolidQuad(const DrawItem& item) {
  const SDL_Color color = SdlColor::From(item.color);
  if (item.rotationDegrees == 0.0f) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_FRect rect{item.center.x - item.size.x / 2.0f, item.center.y - item.size.y / 2.0f, item.size.x,
                         item.size.y};
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  // SDL's filled rectangles cannot be turned, so the quad is drawn as two triangles sharing the
  // diagonal from top left to bottom right.
  SDL_FPoint corners[4];
  TurnedCorners(item, corners);
  SDL_Vertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = SDL_Vertex{corners[i], color, SDL_FPoint{0.0f, 0.0f}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, quad, 4, kIndices, 6);
}

void SdlPainter::DrawTriangles(const DrawItem& item) {
  // Leftover vertices that do not complete a triangle are dropped: 8 vertices draw as 6.
  const std::size_t count = item.vertices.size() - item.vertices.size() % 3;
  if (count == 0) return;
  SDL_Texture* texture = item.texture ? textures_.Get(item.texture) : nullptr;
  if (item.texture && !texture) return;
  if (texture) {
    // Clears the tint a quad may have left on this texture; here the item's colour is multiplied
    // into the vertices instead.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  // Clearing keeps the capacity, so the buffer is reused from mesh to mesh.
  vertices_.clear();
  vertices_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const DrawVertex& v = item.vertices[i];
    vertices_.push_back(SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, SdlColor::From(v.color * item.color),
                                   SDL_FPoint{v.uv.x, v.uv.y}});
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(count), nullptr, 0);
}

}  // namespace eng
