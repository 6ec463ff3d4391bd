/*
 * Draws a text item line by line from cached textures. Draw splits the text, fetches a texture per
 * line, places the lines by their widths, then copies them to the renderer. Fetch renders and
 * uploads only on a miss; colour is baked into the texture, while opacity is set at each draw.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/SdlColor.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextLines.h"

namespace eng {

// The callback gives the cache the means to destroy textures, so nothing else here frees one that
// was inserted.
TextRenderer::TextRenderer(SDL_Renderer* renderer, std::size_t capacity)
    : renderer_(renderer), lines_(capacity, [](Line& line) { SDL_DestroyTexture(line.texture); }) {}

const TextRenderer::Line* TextRenderer::Fetch(std::string_view text, int pixelSize, SDL_Color color) {
  if (text.empty()) return nullptr;
  TextLines::Key(keyScratch_, text, pixelSize, color);
  if (const Line* cached = lines_.Find(keyScratch_)) return cached;
  SDL_Surface* surface = TextLines::Render(text, pixelSize, color);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const Line line{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return &lines_.Insert(keyScratch_, line);
}

void TextRenderer::Draw(const DrawItem& item) {
  TTF_Font* font = FontLibrary::Shared().Font(item.fontSize);
  if (!font) {
    FontLibrary::Shared().ReportMissingOnce();
    return;
  }
  const int pixelSize = FontLibrary::PixelSize(item.fontSize);
  const float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  const SDL_Color color = SdlColor::From(item.color);
  const std::vector<std::string_view> texts = TextLayout::SplitLines(item.text);

  std::vector<const Line*> lines;
  std::vector<float> widths;
  for (std::string_view text : texts) {
    const Line* line = Fetch(text, pixelSize, color);
    // A null line keeps its slot with zero width, so the lines after it stay on their own rows.
    lines.push_back(line);
    widths.push_back(line ? static_cast<float>(line->width) : 0.0f);
  }
  const std::vector<glm::vec2> corners = TextLayout::Place(widths, lineHeight, item.align, item.center, item.size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line* line = lines[i];
    if (!line) continue;
    const SDL_FRect target{std::round(corners[i].x), std::round(corners[i].y), static_cast<float>(line->width),
                           static_cast<float>(line->height)};
    // Set before each copy because texts that differ only in opacity share the texture.
    SDL_SetTextureAlphaMod(line->texture, color.a);
    if (item.rotationDegrees == 0.0f) {
      SDL_RenderCopyF(renderer_, line->texture, nullptr, &target);
    } else {
      // SDL takes the pivot relative to the target's corner; aiming it at the box centre for each
      // line turns the whole block as one piece. A centre at 100, 50 and a target at 80, 40 give
      // 20, 10.
      const SDL_FPoint pivot{item.center.x - target.x, item.center.y - target.y};
      SDL_RenderCopyExF(renderer_, line->texture, nullptr, &target, item.rotationDegrees, &pivot, SDL_FLIP_NONE);
    }
  }
  // Trimmed only now, so none of this text's own lines was freed before it was drawn.
  lines_.Trim();
}

}  // namespace eng
