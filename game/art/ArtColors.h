#pragma once

#include <cstdint>

#include "engine/render/Color.h"

namespace game {

// Colour helpers shared by the art modules.

// An opaque colour from 0xRRGGBB, with an optional alpha.
eng::Color Rgb(std::uint32_t rgb, float alpha = 1.0f);
// Towards white for amount > 0, towards black for amount < 0 (-1..1); alpha kept.
eng::Color Shade(const eng::Color& color, float amount);
eng::Color WithAlpha(const eng::Color& color, float alpha);

}  // namespace game
