/*
 * Measures text without drawing it: the text is split into lines, the widest sets the width and
 * the line count sets the height. SDL_ttf supplies the numbers when there is a font; otherwise
 * both are estimated from the pixel size.
 */
#include "engine/render/TextMetrics.h"

#include <algorithm>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

namespace eng {
namespace {

// Proportions of DejaVu Sans, for runs that have no font at all.
constexpr float kEstimatedAdvance = 0.6f;
constexpr float kEstimatedLineHeight = 1.17f;

std::size_t CodePoints(std::string_view utf8) {
  // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so a two-byte "é" counts as one
  // character.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

float LineWidth(TTF_Font* font, std::string_view line, float fontSize) {
  if (line.empty()) return 0.0f;
  // Ten characters at pixel size 20 come to 0.6 * 200 = 120.
  if (!font) return kEstimatedAdvance * static_cast<float>(FontLibrary::PixelSize(fontSize) * CodePoints(line));
  const std::string text(line);
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0.0f;
  return static_cast<float>(width);
}

}  // namespace

float TextMetrics::LineHeight(float fontSize) {
  if (TTF_Font* font = FontLibrary::Shared().Font(fontSize)) return static_cast<float>(TTF_FontLineSkip(font));
  return kEstimatedLineHeight * static_cast<float>(FontLibrary::PixelSize(fontSize));
}

glm::vec2 TextMetrics::Measure(const std::string& utf8, float fontSize) {
  TTF_Font* font = FontLibrary::Shared().Font(fontSize);
  const std::vector<std::string_view> lines = TextLayout::SplitLines(utf8);
  float widest = 0.0f;
  for (std::string_view line : lines) widest = std::max(widest, LineWidth(font, line, fontSize));
  // An empty string is one line, so it has zero width but a full line's height.
  return {widest, LineHeight(fontSize) * static_cast<float>(lines.size())};
}

}  // namespace eng
