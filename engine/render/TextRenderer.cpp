#include "engine/render/TextRenderer.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlColor.h"
#include "engine/render/TextLayout.h"

namespace eng {
namespace {

void BuildKey(std::string& key, std::string_view text, int pixelSize, SDL_Color color) {
  key.assign(text);
  key.push_back('\0');
  key.append(std::to_string(pixelSize));
  key.push_back('#');
  key.push_back(static_cast<char>(color.r));
  key.push_back(static_cast<char>(color.g));
  key.push_back(static_cast<char>(color.b));
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::size_t capacity)
    : renderer_(renderer), capacity_(capacity < 1 ? 1 : capacity) {}

TextRenderer::~TextRenderer() { Clear(); }

void TextRenderer::Clear() {
  for (Line& line : lru_) SDL_DestroyTexture(line.texture);
  lru_.clear();
  byKey_.clear();
}

void TextRenderer::ReportMissingFontOnce() {
  if (reportedMissingFont_) return;
  reportedMissingFont_ = true;
  std::string error;
  FontLibrary::Shared().Ready(error);
  Log::Diagnostic("text is not drawn: " + error);
}

const TextRenderer::Line* TextRenderer::Fetch(std::string_view text, int pixelSize, SDL_Color color) {
  if (text.empty()) return nullptr;
  BuildKey(keyScratch_, text, pixelSize, color);
  if (auto found = byKey_.find(keyScratch_); found != byKey_.end()) {
    lru_.splice(lru_.begin(), lru_, found->second);
    return &*found->second;
  }
  TTF_Font* font = FontLibrary::Shared().Font(static_cast<float>(pixelSize));
  if (!font) return nullptr;
  const std::string terminated(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, terminated.c_str(), SDL_Color{color.r, color.g, color.b, 255});
  if (!surface) return nullptr;  // nothing to show, e.g. a line of zero width
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int width = surface->w;
  const int height = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  lru_.push_front(Line{keyScratch_, texture, width, height});
  byKey_[keyScratch_] = lru_.begin();
  return &lru_.front();
}

void TextRenderer::EvictOverCapacity() {
  while (lru_.size() > capacity_) {
    byKey_.erase(lru_.back().key);
    SDL_DestroyTexture(lru_.back().texture);
    lru_.pop_back();
  }
}

void TextRenderer::Draw(const DrawItem& item) {
  TTF_Font* font = FontLibrary::Shared().Font(item.fontSize);
  if (!font) {
    ReportMissingFontOnce();
    return;
  }
  const int pixelSize = FontLibrary::PixelSize(item.fontSize);
  const float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  const SDL_Color color = ToSdlColor(item.color);
  const std::vector<std::string_view> texts = TextLayout::SplitLines(item.text);

  // Old lines are evicted only once this text is drawn, so none of its own lines is freed early.
  std::vector<const Line*> lines;
  std::vector<float> widths;
  lines.reserve(texts.size());
  widths.reserve(texts.size());
  for (std::string_view text : texts) {
    const Line* line = Fetch(text, pixelSize, color);
    lines.push_back(line);
    widths.push_back(line ? static_cast<float>(line->width) : 0.0f);
  }
  const std::vector<glm::vec2> corners = TextLayout::Place(widths, lineHeight, item.align, item.center, item.size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line* line = lines[i];
    if (!line) continue;
    const SDL_FRect target{std::round(corners[i].x), std::round(corners[i].y), static_cast<float>(line->width),
                           static_cast<float>(line->height)};
    SDL_SetTextureAlphaMod(line->texture, color.a);
    if (item.rotationDegrees == 0.0f) {
      SDL_RenderCopyF(renderer_, line->texture, nullptr, &target);
    } else {
      const SDL_FPoint pivot{item.center.x - target.x, item.center.y - target.y};
      SDL_RenderCopyExF(renderer_, line->texture, nullptr, &target, item.rotationDegrees, &pivot, SDL_FLIP_NONE);
    }
  }
  EvictOverCapacity();
}

}  // namespace eng
