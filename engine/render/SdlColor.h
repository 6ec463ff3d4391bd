#pragma once

#include <SDL.h>

#include <cmath>

#include "engine/render/Color.h"

namespace eng {

inline Uint8 ToSdlChannel(float channel) {
  const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
  return static_cast<Uint8>(std::lround(clamped * 255.0f));
}

inline SDL_Color ToSdlColor(const Color& color) {
  return {ToSdlChannel(color.r), ToSdlChannel(color.g), ToSdlChannel(color.b), ToSdlChannel(color.a)};
}

}  // namespace eng
