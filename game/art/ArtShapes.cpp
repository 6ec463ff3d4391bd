/*
 * Builds point lists for arcs, wedges, ellipses and evenly spaced paths, and draws strokes and
 * shaded spikes from them on a VectorArt. OnCircle is the base: ArcPoints steps along it, Wedge
 * puts the centre in front of an arc, and FacetedSpikes places its facet corners with it. Angles
 * come in as degrees and turn into radians through kDegrees at the trigonometric calls. No state
 * is kept between calls.
 */
#include "game/art/ArtShapes.h"

#include <cmath>
#include <numbers>

namespace game {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// The light's direction, from the top left (y down).
const glm::vec2 kLight = glm::normalize(glm::vec2(-0.6f, -0.8f));

// Maps the dot product of the facet's direction and the light from -1..1 to a blend of 0..1. A
// normal at -90 degrees points straight up, gives 0.8, and so lands 0.9 of the way from shadow to
// lit.
eng::Color FacetColour(const eng::Color& lit, const eng::Color& shadow, float normalDegrees) {
  const glm::vec2 normal{std::cos(normalDegrees * kDegrees), std::sin(normalDegrees * kDegrees)};
  return eng::Color::Lerp(shadow, lit, 0.5f + 0.5f * glm::dot(normal, kLight));
}

}  // namespace

glm::vec2 OnCircle(glm::vec2 centre, float radius, float degrees) {
  return centre + radius * glm::vec2(std::cos(degrees * kDegrees), std::sin(degrees * kDegrees));
}

std::vector<glm::vec2> ArcPoints(glm::vec2 centre, float radius, float fromDegrees, float toDegrees, int steps) {
  std::vector<glm::vec2> points;
  const int n = steps < 1 ? 1 : steps;
  points.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    points.push_back(OnCircle(centre, radius, fromDegrees + (toDegrees - fromDegrees) * t));
  }
  return points;
}

std::vector<glm::vec2> Wedge(glm::vec2 centre, float radius, float fromDegrees, float toDegrees) {
  // One step for each full 6 degrees plus two, so an 18 degree slice gets 5 and a very thin one
  // still gets 2.
  const int steps = 2 + static_cast<int>(std::fabs(toDegrees - fromDegrees) / 6.0f);
  std::vector<glm::vec2> points{centre};
  for (const glm::vec2& p : ArcPoints(centre, radius, fromDegrees, toDegrees, steps)) points.push_back(p);
  return points;
}

std::vector<glm::vec2> Ellipse(glm::vec2 centre, glm::vec2 radii, float degrees, int steps) {
  std::vector<glm::vec2> points;
  const float c = std::cos(degrees * kDegrees);
  const float s = std::sin(degrees * kDegrees);
  // The first point is not repeated at the end, so a plain stroke through the result leaves the
  // outline open.
  for (int i = 0; i < steps; ++i) {
    const float a = 360.0f * kDegrees * static_cast<float>(i) / static_cast<float>(steps);
    const glm::vec2 local{radii.x * std::cos(a), radii.y * std::sin(a)};
    points.push_back(centre + glm::vec2(local.x * c - local.y * s, local.x * s + local.y * c));
  }
  return points;
}

std::vector<glm::vec2> Offset(std::vector<glm::vec2> points, glm::vec2 offset) {
  for (glm::vec2& p : points) p += offset;
  return points;
}

std::vector<glm::vec2> Resampled(const std::vector<glm::vec2>& points, float spacing) {
  std::vector<glm::vec2> out;
  // The negated test also turns away NaN; a zero spacing would keep the inner loop from ever
  // ending.
  if (points.empty() || !(spacing > 0.0f)) return out;
  out.push_back(points.front());
  float carried = 0.0f;  // distance walked since the last point placed
  for (std::size_t i = 1; i < points.size(); ++i) {
    const glm::vec2 from = points[i - 1];
    const float length = glm::distance(from, points[i]);
    if (length <= 0.0f) continue;
    const glm::vec2 direction = (points[i] - from) / length;
    float along = spacing - carried;
    while (along <= length) {
      out.push_back(from + direction * along);
      along += spacing;
    }
    // After the loop, along is one spacing past the last point placed. With spacing 10 and a
    // segment of 25, points land at 10 and 20, 5 is carried, and the next segment's first point
    // comes 5 in.
    carried = length - (along - spacing);
  }
  return out;
}

void Polyline(eng::VectorArt& art, const std::vector<glm::vec2>& points, const eng::Color& color, float width) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    art.Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, color, width);
  }
}

void FacetedSpikes(eng::VectorArt& art, const SpikeRing& ring, const eng::Color& lit, const eng::Color& shadow) {
  const float share = 360.0f / static_cast<float>(ring.count);
  const float halfBase = 0.5f * share * ring.baseFraction;
  for (int i = 0; i < ring.count; ++i) {
    const float tipAngle = ring.rotationDegrees + share * static_cast<float>(i);
    const glm::vec2 tip = OnCircle(ring.centre, ring.outerRadius, tipAngle);
    // The axis starts a little inside the base so the facets meet under the body.
    const glm::vec2 root = OnCircle(ring.centre, ring.innerRadius * 0.8f, tipAngle);
    const glm::vec2 before = OnCircle(ring.centre, ring.innerRadius, tipAngle - halfBase);
    const glm::vec2 after = OnCircle(ring.centre, ring.innerRadius, tipAngle + halfBase);
    art.Polygon({before, tip, root}, FacetColour(lit, shadow, tipAngle - 50.0f));
    art.Polygon({root, tip, after}, FacetColour(lit, shadow, tipAngle + 50.0f));
  }
}

}  // namespace game
