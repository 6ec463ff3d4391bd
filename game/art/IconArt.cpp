/*
 * Paints the application icon at a given pixel size, with its measures taken as fractions of the
 * canvas side so the proportions hold at each size. The layers go down from back to front: tile,
 * chain, grip, ball. That order lets the grip and the ball cover the ends of the chain.
 */
#include "game/art/IconArt.h"

#include <algorithm>

#include "engine/render/VectorArt.h"
#include "game/art/ArtColors.h"
#include "game/art/ArtShapes.h"

namespace game {
namespace {

using eng::Color;
using eng::VectorArt;

constexpr int kChainLinks = 4;

void DrawChain(VectorArt& art, glm::vec2 grip, glm::vec2 ball, float unit) {
  for (int i = 0; i < kChainLinks; ++i) {
    // Gives 0.15, 0.35, 0.55 and 0.75 of the way, so the last link stops short of the ball's
    // centre and is tucked under its body.
    const float t = (static_cast<float>(i) + 0.75f) / static_cast<float>(kChainLinks + 1);
    const glm::vec2 at = grip + (ball - grip) * t;
    art.ChainLink(at.x, at.y, 0.16f * unit, 0.035f * unit, i % 2 == 0 ? 45.0f : -45.0f, Rgb(0xC9D1DC));
  }
}

void DrawBall(VectorArt& art, glm::vec2 c, float unit) {
  const float body = 0.2f * unit;
  // The dark spikes reach slightly further than the light ones over them, which leaves a dark rim.
  art.Spikes(c.x, c.y, body, 0.31f * unit, 9, -90.0f, Rgb(0x1A1D24), 0.8f)
      .Spikes(c.x, c.y, body, 0.29f * unit, 9, -90.0f, Rgb(0xB8C0CC), 0.72f)
      .Circle(c.x, c.y, body, Rgb(0xD2453A), Rgb(0x1A1D24), std::max(1.0f, 0.015f * unit))
      .RadialGradientCircle(c.x - 0.07f * unit, c.y - 0.07f * unit, 0.12f * unit, WithAlpha(Color::White(), 0.6f),
                            WithAlpha(Color::White(), 0.0f));
}

}  // namespace

eng::TextureRef DrawAppIcon(int pixels) {
  const float unit = static_cast<float>(std::max(pixels, 1));
  VectorArt art(pixels, pixels);
  const float inset = 0.04f * unit;
  art.RoundedRect(inset, inset, unit - 2.0f * inset, unit - 2.0f * inset, 0.18f * unit, Rgb(0x10141C));
  art.LinearGradientRect(inset, 0.55f * unit, unit - 2.0f * inset, 0.41f * unit, WithAlpha(Rgb(0x2A3550), 0.0f),
                         Rgb(0x2A3550, 0.8f));
  const glm::vec2 grip{0.33f * unit, 0.7f * unit};
  const glm::vec2 ball{0.64f * unit, 0.36f * unit};
  DrawChain(art, grip, ball, unit);
  // At 16 pixels the outline would be only 0.19 pixels wide, hence the floor of one.
  art.Circle(grip.x, grip.y, 0.08f * unit, Rgb(0xF2C14E), Rgb(0x1A1D24), std::max(1.0f, 0.012f * unit));
  DrawBall(art, ball, unit);
  return art.ToTexture("app_icon_" + std::to_string(pixels));
}

const std::vector<int>& AppIconSizes() {
  static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

}  // namespace game
