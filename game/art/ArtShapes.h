#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/VectorArt.h"

namespace game {

// Outlines and strokes the art modules build on VectorArt. Angles are degrees,
// clockwise on the canvas, 0 pointing right, as VectorArt has them.

glm::vec2 OnCircle(glm::vec2 centre, float radius, float degrees);
// Points along an arc, both ends included.
std::vector<glm::vec2> ArcPoints(glm::vec2 centre, float radius, float fromDegrees, float toDegrees, int steps);
// A pie slice from the centre out to the rim.
std::vector<glm::vec2> Wedge(glm::vec2 centre, float radius, float fromDegrees, float toDegrees);
// The outline of an ellipse turned by `degrees`.
std::vector<glm::vec2> Ellipse(glm::vec2 centre, glm::vec2 radii, float degrees, int steps = 32);
// `points` moved by `offset`.
std::vector<glm::vec2> Offset(std::vector<glm::vec2> points, glm::vec2 offset);

// Points every `spacing` along the polyline, starting at its first point.
std::vector<glm::vec2> Resampled(const std::vector<glm::vec2>& points, float spacing);

// A round-capped stroke through `points`.
void Polyline(eng::VectorArt& art, const std::vector<glm::vec2>& points, const eng::Color& color, float width);

// Spikes split along their axis into two facets, each shaded by how much it faces
// a light from the top left, so they read as polished metal.
struct SpikeRing {
  glm::vec2 centre{0.0f};
  float innerRadius = 0.0f;
  float outerRadius = 0.0f;
  int count = 8;
  float rotationDegrees = -90.0f;
  float baseFraction = 0.7f;
};
void FacetedSpikes(eng::VectorArt& art, const SpikeRing& ring, const eng::Color& lit, const eng::Color& shadow);

// A shape drawn on a tile that stacks vertically: whatever crosses the top or bottom
// edge is drawn again one tile height away so it carries on into the next copy.
// `reach` is how far the shape extends above or below `y`; a few pixels more are
// allowed for strokes and anti-aliasing.
template <typename Draw>
void DrawWrapped(float y, float reach, float tileHeight, Draw&& draw) {
  constexpr float kSoftEdge = 4.0f;
  draw(0.0f);
  if (y - reach - kSoftEdge < 0.0f) draw(tileHeight);
  if (y + reach + kSoftEdge > tileHeight) draw(-tileHeight);
}

}  // namespace game
