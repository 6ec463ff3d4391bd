#pragma once

#include <string>

namespace eng {

// Finds the one font file the game draws its text with.
class FontLocator {
 public:
  static constexpr const char* kFamily = "DejaVu Sans";
  // Names a font file to use instead of the one fontconfig finds.
  static constexpr const char* kOverrideVariable = "FLAILRISE_FONT";

  // The path of the font: $FLAILRISE_FONT when set, else fontconfig's match for
  // DejaVu Sans. Empty, with a one-line reason in `error`, when there is none.
  static std::string Find(std::string& error);
};

}  // namespace eng
