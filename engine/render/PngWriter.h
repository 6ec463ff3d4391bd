#pragma once

#include <SDL.h>

#include <string>

namespace eng {

// Writes surfaces as PNG files (through Cairo, alpha kept) with a reason when it cannot.
class PngWriter {
 public:
  static bool Save(SDL_Surface* surface, const std::string& path, std::string& error);
};

}  // namespace eng
