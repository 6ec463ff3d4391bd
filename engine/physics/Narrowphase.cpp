/*
 * Decides whether two placed shapes intersect, dispatching on their kinds to one of three tests.
 * Each starts from the offset between the centres; the tests involving boxes project it onto box
 * axes, which must be unit length and perpendicular. Nothing is kept between calls.
 */
#include "engine/physics/Narrowphase.h"

#include <cmath>

namespace eng {
namespace {

// Added to every |cos| between the boxes' axes: when two edges are nearly parallel
// their cross product degenerates, and without slack rounding can invent a gap.
constexpr float kParallelSlack = 1e-6f;

}  // namespace

bool SpheresOverlap(const WorldShape& a, const WorldShape& b) {
  const glm::vec3 d = b.center - a.center;
  const float reach = a.radius + b.radius;
  return glm::dot(d, d) <= reach * reach;
}

bool SphereBoxOverlap(const WorldShape& sphere, const WorldShape& box) {
  const glm::vec3 d = sphere.center - box.center;
  const glm::vec3 local(glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2]));
  // What is left of the sphere's centre outside the box: local x 5 against half extent 3 leaves 2,
  // so radius 2 touches and 1.9 misses. A centre inside leaves zero.
  const glm::vec3 gap = local - glm::clamp(local, -box.halfExtents, box.halfExtents);
  return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  // Everything is expressed in a's frame: r[i][j] = a's axis i against b's axis j.
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
    }
  }
  const glm::vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    const float rb = eb.x * absR[i][0] + eb.y * absR[i][1] + eb.z * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea.x * absR[0][j] + ea.y * absR[1][j] + ea.z * absR[2][j];
    const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(dist) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The axis here is a's axis i crossed with b's axis j. It is not normalised, but ra, rb and
      // dist all carry the same length factor, so the comparison still holds.
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(dist) > ra + rb) return false;
    }
  }
  // None of the fifteen axes separates the boxes, which for convex boxes means they overlap.
  return true;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  const bool aSphere = a.kind == WorldShape::Kind::Sphere;
  const bool bSphere = b.kind == WorldShape::Kind::Sphere;
  if (aSphere && bSphere) return SpheresOverlap(a, b);
  if (aSphere) return SphereBoxOverlap(a, b);
  // Swapped because the sphere must come first; overlap is symmetric, so the answer is the same.
  if (bSphere) return SphereBoxOverlap(b, a);
  return BoxesOverlap(a, b);
}

}  // namespace eng
