#pragma once

#include <string>

namespace eng {

// The start-up check of the game's font: a run without it would draw no text.
class Fonts {
 public:
  // False, with a one-line reason naming the package to install, when no usable font is found.
  static bool Check(std::string& error);
};

}  // namespace eng
