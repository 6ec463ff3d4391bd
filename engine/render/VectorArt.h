#pragma once

#include <cairo.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

// A small painter over Cairo for the art the game draws at start-up. Shapes are
// anti-aliased and painted in call order onto a transparent canvas; calls chain.
//
// Coordinates are canvas pixels from the top left, y down. Angles are degrees,
// clockwise on the canvas, 0 pointing right. A stroke is drawn only when its
// colour is not fully transparent and its width is positive; it is centred on the
// shape's outline.
//
//   VectorArt ball(128, 128);
//   ball.Spikes(64, 64, 40, 62, 10, 0, spikeGrey)
//       .Circle(64, 64, 42, steel, Color::Black(), 3)
//       .RadialGradientCircle(52, 50, 20, {1, 1, 1, 0.6f}, {1, 1, 1, 0});
//   SpriteRef sprite = ball.ToSprite("ball", 128);  // one world unit across
//
// The calls are recorded, not painted: a texture or sprite made from the canvas paints the recording the
// first time its pixels are read, so art a run never shows costs neither the painting nor the memory.
// The painting is the same whenever and on whichever thread it happens.
class VectorArt {
 public:
  // Sizes below 1 pixel are raised to 1 (with a diagnostic).
  VectorArt(int width, int height);
  VectorArt(const VectorArt&) = delete;
  VectorArt& operator=(const VectorArt&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  // Covers the whole canvas, replacing what is there.
  VectorArt& Fill(const Color& color);
  VectorArt& Circle(float cx, float cy, float radius, const Color& fill, const Color& stroke = Color::Clear(),
                    float strokeWidth = 0.0f);
  // The band between two radii; the centre stays as it was.
  VectorArt& Ring(float cx, float cy, float innerRadius, float outerRadius, const Color& fill,
                  const Color& stroke = Color::Clear(), float strokeWidth = 0.0f);
  // `count` triangles standing on a circle of innerRadius, tips at outerRadius, the
  // first tip at `rotationDegrees`. Each base covers `baseFraction` of its share of the circle.
  VectorArt& Spikes(float cx, float cy, float innerRadius, float outerRadius, int count, float rotationDegrees,
                    const Color& fill, float baseFraction = 0.7f);
  // A star of `points` tips at outerRadius with the notches between at innerRadius.
  VectorArt& Star(float cx, float cy, float innerRadius, float outerRadius, int points, float rotationDegrees,
                  const Color& fill, const Color& stroke = Color::Clear(), float strokeWidth = 0.0f);
  VectorArt& RoundedRect(float x, float y, float w, float h, float radius, const Color& fill,
                         const Color& stroke = Color::Clear(), float strokeWidth = 0.0f);
  // A bar with round ends: the ends' centres and the radius.
  VectorArt& Capsule(float x1, float y1, float x2, float y2, float radius, const Color& fill,
                     const Color& stroke = Color::Clear(), float strokeWidth = 0.0f);
  // An open oval link `length` long (outside) of wire `thickness` wide, centred on
  // (cx, cy), its long axis at `angleDegrees`.
  VectorArt& ChainLink(float cx, float cy, float length, float thickness, float angleDegrees, const Color& color);
  VectorArt& Polygon(const std::vector<glm::vec2>& points, const Color& fill, const Color& stroke = Color::Clear(),
                     float strokeWidth = 0.0f);
  // Round caps.
  VectorArt& Line(float x1, float y1, float x2, float y2, const Color& color, float width);
  // From the `from` colour on the top edge to `to` on the bottom one (or left to right).
  VectorArt& LinearGradientRect(float x, float y, float w, float h, const Color& from, const Color& to,
                                bool horizontal = false);
  // `inner` at the centre fading to `outer` on the rim.
  VectorArt& RadialGradientCircle(float cx, float cy, float radius, const Color& inner, const Color& outer);

  // The canvas as straight-alpha 0xAARRGGBB pixels, painted when first read.
  TextureRef ToTexture(std::string name) const;
  // The drawing painted now, as a texture's pixels, into a width × height buffer.
  void CopyPixelsTo(std::vector<std::uint32_t>& pixels) const;
  // The whole canvas as a sprite `width / pixelsPerUnit` world units wide, painted when first read.
  SpriteRef ToSprite(std::string name, float pixelsPerUnit) const;

 private:
  using Step = std::function<void(cairo_t*)>;
  static void PaintInto(int width, int height, const std::vector<Step>& steps, std::vector<std::uint32_t>& pixels);

  VectorArt& Record(Step step);

  int width_;
  int height_;
  std::vector<Step> steps_;
};

}  // namespace eng
