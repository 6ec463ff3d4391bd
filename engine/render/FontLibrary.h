#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>

namespace eng {

// The game's font, opened once per pixel size. Shared by layout (TextMetrics)
// and every painter; SDL_ttf is started on first use.
class FontLibrary {
 public:
  static constexpr int kMaxPixelSize = 512;

  static FontLibrary& Shared();
  FontLibrary() = default;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  // Finds the font file and opens it once; false with a reason when text cannot be drawn.
  bool Ready(std::string& error);
  // The font at a pixel size (rounded to 1..kMaxPixelSize); nullptr when not ready.
  // The pointer is good until the next call.
  TTF_Font* Font(float fontSize);
  static int PixelSize(float fontSize);
  const std::string& path() const { return path_; }
  // Closes every font and forgets the file, so the next use looks again.
  void Reset();
  // Says once per run on standard error why text is missing.
  void ReportMissingOnce();

 private:
  static constexpr std::size_t kMaxOpenSizes = 32;
  bool Located();

  bool searched_ = false;
  bool ttfStarted_ = false;
  bool reportedMissing_ = false;
  std::string path_;
  std::string error_;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace eng
