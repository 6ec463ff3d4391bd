/*
 * Small colour arithmetic for drawing code; each helper returns a new colour and leaves its input
 * alone.
 */
#include "game/art/ArtColors.h"

#include <algorithm>

namespace game {

eng::Color Rgb(std::uint32_t rgb, float alpha) {
  // Appends a full alpha byte: 0x3A7BD5 becomes 0x3A7BD5FF.
  eng::Color color = eng::Color::FromHex((rgb << 8) | 0xFFu);
  color.a = alpha;
  return color;
}

eng::Color Shade(const eng::Color& color, float amount) {
  const float t = std::clamp(amount, -1.0f, 1.0f);
  const eng::Color target = t > 0.0f ? eng::Color::White() : eng::Color::Black();
  eng::Color shaded = eng::Color::Lerp(color, target, t > 0.0f ? t : -t);
  // Puts the input's alpha back, whatever the blend made of it.
  shaded.a = color.a;
  return shaded;
}

eng::Color WithAlpha(const eng::Color& color, float alpha) { return {color.r, color.g, color.b, alpha}; }

}  // namespace game
