#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace eng {

// The cache key of one rendered line of text: its characters, pixel size and
// opaque colour (opacity is applied when drawing, so fades reuse a line).
class TextLines {
 public:
  static void Key(std::string& key, std::string_view text, int pixelSize, SDL_Color color);
  // One line rendered by SDL_ttf in the opaque colour, as 32-bit ARGB; nullptr for nothing to show.
  static SDL_Surface* Render(std::string_view text, int pixelSize, SDL_Color color);
};

}  // namespace eng
