/*
 * Finds the font file once, starts SDL_ttf and keeps one open font per whole pixel size. Font and
 * Ready both go through Located, which remembers the outcome of its search, failure included,
 * until Reset clears it. The reason for a failure stays in error_ for Ready to hand out.
 */
#include "engine/render/FontLibrary.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/FontLocator.h"

namespace eng {

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::~FontLibrary() { Reset(); }

int FontLibrary::PixelSize(float fontSize) {
  if (!(fontSize >= 1.0f)) return 1;  // also catches NaN
  // Checked before rounding, so a huge size never reaches the conversion to int.
  if (fontSize >= static_cast<float>(kMaxPixelSize)) return kMaxPixelSize;
  return static_cast<int>(std::lround(fontSize));
}

bool FontLibrary::Located() {
  if (searched_) return !path_.empty();
  searched_ = true;
  path_ = FontLocator::Find(error_);
  if (path_.empty()) return false;
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
      // An empty path is how later calls learn that the search failed.
      path_.clear();
      return false;
    }
    ttfStarted_ = true;
  }
  return true;
}

bool FontLibrary::Ready(std::string& error) {
  // Opening one size shows that the file really loads as a font.
  if (!Located() || !Font(32.0f)) {
    error = error_;
    return false;
  }
  return true;
}

TTF_Font* FontLibrary::Font(float fontSize) {
  if (!Located()) return nullptr;
  const int pixels = PixelSize(fontSize);
  if (auto open = fonts_.find(pixels); open != fonts_.end()) return open->second;
  if (fonts_.size() >= kMaxOpenSizes) {
    // Animated sizes could open fonts without end; start the set afresh.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    // This ends every pointer handed out earlier, which is why callers must not keep one across
    // calls.
    fonts_.clear();
  }
  TTF_Font* font = TTF_OpenFont(path_.c_str(), pixels);
  if (!font) {
    error_ = "cannot open the font " + path_ + ": " + TTF_GetError();
    return nullptr;
  }
  fonts_[pixels] = font;
  return font;
}

void FontLibrary::ReportMissingOnce() {
  if (reportedMissing_) return;
  reportedMissing_ = true;
  std::string error;
  if (!Ready(error)) Log::Diagnostic("text is not drawn: " + error);
}

void FontLibrary::Reset() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  path_.clear();
  error_.clear();
  searched_ = false;
  reportedMissing_ = false;
  // Comes after the fonts are closed, since they must not outlive SDL_ttf.
  if (ttfStarted_) {
    TTF_Quit();
    ttfStarted_ = false;
  }
}

}  // namespace eng
