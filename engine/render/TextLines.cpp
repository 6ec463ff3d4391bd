/*
 * Builds the key that identifies a rendered line and renders the line itself, both from the same
 * text, size and colour. Alpha plays no part in either, so the two agree on what makes a line
 * distinct.
 */
#include "engine/render/TextLines.h"

#include "engine/render/FontLibrary.h"

namespace eng {

void TextLines::Key(std::string& key, std::string_view text, int pixelSize, SDL_Color color) {
  key.assign(text);
  // Without a separator, "1" at size 12 and "11" at size 2 would share a key.
  key.push_back('\0');
  key.append(std::to_string(pixelSize));
  key.push_back('#');
  key.push_back(static_cast<char>(color.r));
  key.push_back(static_cast<char>(color.g));
  key.push_back(static_cast<char>(color.b));
}

SDL_Surface* TextLines::Render(std::string_view text, int pixelSize, SDL_Color color) {
  if (text.empty()) return nullptr;
  TTF_Font* font = FontLibrary::Shared().Font(static_cast<float>(pixelSize));
  if (!font) return nullptr;
  const std::string terminated(text);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, terminated.c_str(), SDL_Color{color.r, color.g, color.b, 255});
  if (!rendered || rendered->format->format == SDL_PIXELFORMAT_ARGB8888) return rendered;
  // The caller owns whichever surface comes back, so the source is freed here; a failed conversion
  // returns null.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  return converted;
}

}  // namespace eng
