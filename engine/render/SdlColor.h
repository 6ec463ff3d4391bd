#pragma once

#include <SDL.h>

#include <cmath>

#include "engine/render/Color.h"

namespace eng {

// Colours as SDL takes them: 8 bits a channel, rounded and clamped.
class SdlColor {
 public:
  static Uint8 Channel(float channel) {
    const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<Uint8>(std::lround(clamped * 255.0f));
  }
  static SDL_Color From(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  }
};

}  // namespace eng
