/*
 * Tests ShapesOverlap on bare WorldShape values, with no engine or entities. A table of
 * hand-placed pairs is asked in both orders and again after both shapes are turned and shifted
 * together. Random pairs are then checked against point sampling, which works in one direction
 * only: a shared point proves an overlap, while finding none proves nothing.
 */
#include "engine/physics/Narrowphase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

using eng::WorldShape;

WorldShape Ball(glm::vec3 center, float radius) { return WorldShape::Sphere(center, radius); }
// Takes half extents, unlike BoxCollider, whose size is the full edge length.
WorldShape Box(glm::vec3 center, glm::vec3 half, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
  return WorldShape::Box(center, half, eng::Transform::FromEuler(eulerDegrees));
}

struct OverlapCase {
  std::string name;
  WorldShape a;
  WorldShape b;
  bool overlap;
  // Touching cases sit exactly on the boundary and only hold in their own frame.
  bool exact = false;
};

// Two unit cubes, one turned 45 degrees about z and one about x, stacked so their
// ridges cross: every face axis sees overlap, only the cross of the ridges separates.
OverlapCase CrossedRidges(const std::string& name, float gap, bool overlap) {
  // Each cube's ridge lies half a face diagonal from its centre, sqrt(0.5) = 0.7071, so the ridges
  // touch at a centre distance of 1.41421356. The gap is added to that: 0.05 leaves them clear of
  // each other and -0.05 lets them cross.
  return {name, Box({0, 0, 0}, glm::vec3(0.5f), {0, 0, 45}), Box({0.1f, 1.41421356f + gap, 0}, glm::vec3(0.5f), {45, 0, 0}),
          overlap};
}

std::vector<OverlapCase> Cases() {
  // Used as half extents, so these boxes have edges of 2 and faces at distance 1.
  const glm::vec3 unit(1.0f);
  // The short and reaching rows bracket a computed distance. Spheres at (0, 0, 0) and (1, 1, 1)
  // are 1.732 apart, between radius sums of 1.7 and 1.75. A sphere 0.5 outside along two axes is
  // 0.7071 from the edge, and along three axes 0.866 from the corner. A unit box turned 45 degrees
  // reaches 1.414, so it meets an upright one at 2.4 but not at 2.45.
  return {
      {"spheres touching", Ball({0, 0, 0}, 0.5f), Ball({1, 0, 0}, 0.5f), true, true},
      {"spheres apart", Ball({0, 0, 0}, 0.5f), Ball({1.01f, 0, 0}, 0.5f), false},
      {"sphere inside sphere", Ball({0, 0, 0}, 2.0f), Ball({0.3f, 0.2f, 0}, 0.1f), true},
      {"spheres on a diagonal, short", Ball({0, 0, 0}, 1.0f), Ball({1, 1, 1}, 0.7f), false},
      {"spheres on a diagonal, reaching", Ball({0, 0, 0}, 1.0f), Ball({1, 1, 1}, 0.75f), true},
      {"spheres apart in y only", Ball({0, 0, 0}, 0.5f), Ball({0, 1.2f, 0}, 0.5f), false},

      {"sphere touching a face", Ball({1.5f, 0, 0}, 0.5f), Box({0, 0, 0}, unit), true, true},
      {"sphere short of a face", Ball({1.5f, 0, 0}, 0.49f), Box({0, 0, 0}, unit), false},
      {"sphere beside an edge, short", Ball({1.5f, 0, 1.5f}, 0.70f), Box({0, 0, 0}, unit), false},
      {"sphere beside an edge, reaching", Ball({1.5f, 0, 1.5f}, 0.71f), Box({0, 0, 0}, unit), true},
      {"sphere beside a corner, short", Ball({1.5f, 1.5f, 1.5f}, 0.86f), Box({0, 0, 0}, unit), false},
      {"sphere beside a corner, reaching", Ball({1.5f, 1.5f, 1.5f}, 0.87f), Box({0, 0, 0}, unit), true},
      {"sphere inside a box", Ball({0.2f, 0, -0.3f}, 0.1f), Box({0, 0, 0}, unit), true},
      {"sphere near a turned box's corner", Ball({1.9f, 0, 0}, 0.5f), Box({0, 0, 0}, unit, {0, 45, 0}), true},
      {"sphere short of a turned box's corner", Ball({1.9f, 0, 0}, 0.45f), Box({0, 0, 0}, unit, {0, 45, 0}), false},
      {"sphere beside a long box turned along x", Ball({2.4f, 0, 0}, 0.5f), Box({0, 0, 0}, {0.5f, 0.5f, 2}, {0, 90, 0}),
       true},
      {"sphere beside a long box turned away", Ball({0, 0, 2.4f}, 0.5f), Box({0, 0, 0}, {0.5f, 0.5f, 2}, {0, 90, 0}), false},

      {"boxes touching faces", Box({0, 0, 0}, unit), Box({2, 0, 0}, unit), true, true},
      {"boxes apart", Box({0, 0, 0}, unit), Box({2.01f, 0, 0}, unit), false},
      {"box nested in a box", Box({0, 0, 0}, glm::vec3(3)), Box({0.5f, 0, 0}, glm::vec3(0.2f), {10, 20, 30}), true},
      {"turned box's corner in a face", Box({0, 0, 0}, unit, {0, 45, 0}), Box({2.4f, 0, 0}, unit), true},
      {"turned box's corner short of a face", Box({0, 0, 0}, unit, {0, 45, 0}), Box({2.45f, 0, 0}, unit), false},
      {"turned corners meeting", Box({0, 0, 0}, unit, {0, 45, 0}), Box({2.8f, 0, 0}, unit, {0, 45, 0}), true},
      {"turned corners apart", Box({0, 0, 0}, unit, {0, 45, 0}), Box({2.9f, 0, 0}, unit, {0, 45, 0}), false},
      {"boxes apart in y only", Box({0, 0, 0}, unit), Box({0.5f, 2.1f, 0.5f}, unit, {0, 30, 0}), false},
      CrossedRidges("crossed ridges apart", 0.05f, false),
      CrossedRidges("crossed ridges meeting", -0.05f, true),
  };
}

// Turns about the world origin, then shifts. Applied to both shapes of a pair it keeps their
// relative pose, so the answer must not change; radius and half extents are left alone because
// nothing is scaled.
WorldShape Moved(const WorldShape& shape, const glm::quat& turn, const glm::vec3& shift) {
  WorldShape moved = shape;
  moved.center = turn * shape.center + shift;
  moved.axes = glm::mat3_cast(turn) * shape.axes;
  return moved;
}

TEST(PhysicsNarrowphaseTest, TableOfShapePairsInEitherOrderAndUnderRigidMotion) {
  const glm::quat turn = eng::Transform::FromEuler({23, 71, -38});
  const glm::vec3 shift(-4.25f, 0.5f, 17.0f);
  for (const OverlapCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eng::ShapesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(eng::ShapesOverlap(c.b, c.a), c.overlap);
    if (!c.exact) {
      EXPECT_EQ(eng::ShapesOverlap(Moved(c.a, turn, shift), Moved(c.b, turn, shift)), c.overlap);
    }
  }
}

WorldShape RandomShape(eng::Random& random) {
  // Centres within 1.5 of the origin on each axis and sizes up to 1 make both overlapping and
  // separate pairs common.
  const glm::vec3 center(random.Range(-1.5f, 1.5f), random.Range(-1.5f, 1.5f), random.Range(-1.5f, 1.5f));
  if (random.Value() < 0.3f) return Ball(center, random.Range(0.1f, 1.0f));
  const glm::vec3 half(random.Range(0.05f, 1.0f), random.Range(0.05f, 1.0f), random.Range(0.05f, 1.0f));
  return Box(center, half, {random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)});
}

bool Contains(const WorldShape& shape, const glm::vec3& point) {
  const glm::vec3 d = point - shape.center;
  if (shape.kind == WorldShape::Kind::Sphere) return glm::dot(d, d) <= shape.radius * shape.radius;
  // The axes are orthonormal, so the transpose is the inverse and gives the offset in the box's
  // own frame. For half extents (0.5, 0.5, 2) turned 90 degrees about y, the offset (1.9, 0, 0)
  // becomes 1.9 along local z and is inside. Points on the surface count as inside, as touching
  // does in the table.
  const glm::vec3 local = glm::transpose(shape.axes) * d;
  return glm::all(glm::lessThanEqual(glm::abs(local), shape.halfExtents));
}

// A point of `a` (on a lattice through its volume) that also lies in `b`, if there is one.
bool SharedLatticePoint(const WorldShape& a, const WorldShape& b) {
  constexpr int kSteps = 6;
  const glm::vec3 reach = a.kind == WorldShape::Kind::Sphere ? glm::vec3(a.radius) : a.halfExtents;
  // A sphere is sampled over its bounding cube with plain world axes, since its own orientation
  // does not matter.
  const glm::mat3 axes = a.kind == WorldShape::Kind::Sphere ? glm::mat3(1.0f) : a.axes;
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; j <= kSteps; ++j) {
      for (int k = 0; k <= kSteps; ++k) {
        // Maps 0 to 6 onto -1 to 1 in steps of a third, so the lattice has 7 points a side, 343 in
        // all, and includes the centre and the faces.
        const glm::vec3 f = glm::vec3(i, j, k) * (2.0f / kSteps) - 1.0f;
        const glm::vec3 p = a.center + axes * (f * reach);
        // Testing a as well drops the cube corners that lie outside a sphere, and box points that
        // rounding has pushed just past a face.
        if (Contains(a, p) && Contains(b, p)) return true;
      }
    }
  }
  return false;
}

// Whenever sampling finds a point inside both shapes, the exact test must agree;
// and the random pairs must include plenty of both answers.
TEST(PhysicsNarrowphaseTest, NeverMissesAPointBothShapesContain) {
  eng::Random random(7);
  int sharedPoints = 0;
  int separated = 0;
  for (int n = 0; n < 2000; ++n) {
    const WorldShape a = RandomShape(random);
    const WorldShape b = RandomShape(random);
    const bool overlap = eng::ShapesOverlap(a, b);
    // An overlap with no lattice point in it is not counted as an error, because a thin one can
    // slip between the samples.
    if (SharedLatticePoint(a, b)) {
      ++sharedPoints;
      ASSERT_TRUE(overlap) << "pair " << n;
    }
    if (!overlap) ++separated;
  }
  // Without these floors the test could pass on too few samples, or with a ShapesOverlap that
  // always answers true.
  EXPECT_GT(sharedPoints, 200);
  EXPECT_GT(separated, 200);
}

}  // namespace
