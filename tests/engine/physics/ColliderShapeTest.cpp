/*
 * Checks how a collider's volume in the world follows from its own fields and the poses and scales
 * above it. Three tests read ComputeWorldShape or WorldBounds directly and compare them with
 * worked values or with the transform's own rotation and scale. The last test describes pairs as
 * Side values, builds entities from them, steps the engine and judges by the trigger log, so it
 * also covers the way through the physics world.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using physics_test::PhysicsTest;

class PhysicsColliderShapeTest : public PhysicsTest {};

// The absolute tolerance absorbs the rounding that rotations leave in each component.
void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PhysicsColliderShapeTest, SphereRadiusGrowsWithTheLargestWorldScaleFactor) {
  struct Case {
    glm::vec3 parentScale;
    glm::vec3 localScale;
    float radius;
  };
  // The expected radius is 0.5 times the largest absolute factor: -3 counts as 3 and gives 1.5,
  // and a parent scale of 2 times a local 1.5 is again 3 and gives 1.5.
  const std::vector<Case> cases = {
      {glm::vec3(1), glm::vec3(1), 0.5f},
      {glm::vec3(1), {2, 1, 1}, 1.0f},
      {glm::vec3(1), {1, -3, 0.5f}, 1.5f},
      {glm::vec3(2), {0.5f, 1.5f, 1}, 1.5f},
  };
  for (const Case& c : cases) {
    eng::Entity& parent = Make("parent", {1, 0, 2});
    parent.transform().SetLocalScale(c.parentScale);
    eng::Entity& e = Make("ball", {3, 0, 4}, &parent);
    e.transform().SetLocalScale(c.localScale);
    const eng::WorldShape shape = e.AddComponent<eng::SphereCollider>(0.5f).ComputeWorldShape();
    EXPECT_NEAR(shape.radius, c.radius, 1e-5f);
    EXPECT_EQ(shape.kind, eng::WorldShape::Kind::Sphere);
    ExpectVecNear(shape.center, e.transform().position());
  }
}

TEST_F(PhysicsColliderShapeTest, CenterOffsetAndBoxFollowTheEntityPose) {
  eng::Entity& e = Make("crate", {1, 0, 0});
  e.transform().SetEulerAngles({0, 90, 0});  // +x turns to -z
  e.transform().SetLocalScale({2, 1, -1});
  auto& box = e.AddComponent<eng::BoxCollider>(glm::vec3(1, 2, 3));
  // The offset is scaled, turned and then moved: (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), and
  // from the entity at x = 1 the centre lands at (1, 0, -2).
  box.center = {1, 0, 0};
  const eng::WorldShape shape = box.ComputeWorldShape();
  ExpectVecNear(shape.center, {1, 0, -2});
  ExpectVecNear(shape.halfExtents, {1, 1, 1.5f});
  // The axes are those of the rotation alone. The scale of -1 in z does not flip axes[2]; it
  // enters the half extents as its absolute value, 0.5 * 3 * 1 = 1.5.
  ExpectVecNear(shape.axes[0], {0, 0, -1});
  ExpectVecNear(shape.axes[2], {1, 0, 0});
  // After the quarter turn the box's local z lies along world x, so x spans 1 - 1.5 to 1 + 1.5 and
  // z spans -2 - 1 to -2 + 1.
  const eng::Aabb bounds = box.WorldBounds();
  ExpectVecNear(bounds.min, {-0.5f, -1, -3});
  ExpectVecNear(bounds.max, {2.5f, 1, -1});
}

// A box's volume is the entity's world rotation and scale whatever the tree above does to its matrix: under a
// parent scaled unevenly and turned (the matrix's columns shear or swap), or mirrored, the box keeps the rotation
// of the poses and the scale of the scales.
TEST_F(PhysicsColliderShapeTest, BoxAxesAndExtentsAreTheWorldRotationAndScaleUnderAnyParent) {
  struct Case {
    const char* name;
    glm::vec3 parentScale;
    glm::vec3 parentEuler;
    glm::vec3 scale;
    glm::vec3 euler;
  };
  const std::vector<Case> cases = {
      {"plain turns", glm::vec3(1), {0, 30, 0}, glm::vec3(1), {10, 20, 30}},
      {"even scales", glm::vec3(2), {0, 0, 40}, glm::vec3(0.5f), {0, 70, 0}},
      {"uneven scales along the parent's axes", {2, 1, 3}, {0, 30, 0}, {1, 2, 1}, glm::vec3(0)},
      {"a turn under an uneven parent (shear)", {2, 1, 1}, glm::vec3(0), glm::vec3(1), {0, 45, 0}},
      {"a quarter turn under an uneven parent (swap)", {2, 1, 1}, glm::vec3(0), glm::vec3(1), {0, 90, 0}},
      {"a mirrored parent", {-1, 1, 1}, {0, 20, 0}, glm::vec3(1), {0, 0, 35}},
      {"a mirror on a mirror", {-1, 1, 1}, glm::vec3(0), {-1, 1, 1}, {0, 0, 35}},
      {"a mirrored box", glm::vec3(1), glm::vec3(0), {2, 1, -1}, {0, 90, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Entity& parent = Make(std::string(c.name) + "-parent", {1, 2, 3});
    parent.transform().SetLocalScale(c.parentScale);
    parent.transform().SetLocalEulerAngles(c.parentEuler);
    eng::Entity& e = Make(c.name, {0.5f, 0, -1}, &parent);
    e.transform().SetLocalScale(c.scale);
    e.transform().SetLocalEulerAngles(c.euler);
    auto& box = e.AddComponent<eng::BoxCollider>(glm::vec3(1, 2, 3));
    box.center = {0.2f, 0, 0.4f};
    const eng::WorldShape shape = box.ComputeWorldShape();
    const eng::Transform& t = e.transform();
    // The expected axes come from the world rotation and not from the entity's matrix, whose
    // columns would carry the scale and shear of the parent.
    const glm::mat3 axes = glm::mat3_cast(t.rotation());
    ExpectVecNear(shape.center, t.TransformPoint(box.center));
    // The absolute value removes the sign of a mirror: for the mirrored box, size (1, 2, 3) times
    // scale (2, 1, -1) gives half extents (1, 1, 1.5).
    ExpectVecNear(shape.halfExtents, 0.5f * glm::abs(box.size * t.lossyScale()));
    for (int i = 0; i < 3; ++i) ExpectVecNear(shape.axes[i], axes[i]);
  }
}

// One side of a pair: a sphere (size.x is the radius) or a box, on an entity at a pose,
// optionally under a parent with its own scale.
struct Side {
  bool box = false;
  // For a box these are full edge lengths, not half extents.
  glm::vec3 size{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};
  glm::vec3 scale{1.0f};
  glm::vec3 center{0.0f};
  // Left empty, no parent entity is made at all.
  std::optional<glm::vec3> parentScale;

  // The modifiers return changed copies, so a named side such as bigBox can be reused in several
  // rows without one row affecting another.
  Side Turned(const glm::vec3& degrees) const { return With(&Side::euler, degrees); }
  Side Scaled(const glm::vec3& s) const { return With(&Side::scale, s); }
  Side Offset(const glm::vec3& c) const { return With(&Side::center, c); }
  Side UnderScaledParent(const glm::vec3& s) const {
    Side copy = *this;
    copy.parentScale = s;
    return copy;
  }

 private:
  // Taking a pointer to member lets the three vector setters share one body. UnderScaledParent
  // stays apart because its field is an optional.
  Side With(glm::vec3 Side::*field, const glm::vec3& value) const {
    Side copy = *this;
    copy.*field = value;
    return copy;
  }
};

Side SphereAt(float radius, const glm::vec3& position) {
  Side s;
  s.size = glm::vec3(radius);
  s.position = position;
  return s;
}

Side BoxAt(const glm::vec3& size, const glm::vec3& position) {
  // Borrows only the position from SphereAt; the zero radius is overwritten two lines down.
  Side s = SphereAt(0.0f, position);
  s.box = true;
  s.size = size;
  return s;
}

struct PoseCase {
  std::string name;
  Side a;
  Side b;
  bool overlap;
};

TEST_F(PhysicsColliderShapeTest, TriggersFollowShapeScaleRotationAndOffset) {
  const glm::vec3 origin(0.0f);
  // Seen from the origin, this ball begins at x = 1.4 and nearBall at x = 1.1. The rows below are
  // placed around those two distances.
  const Side ball = SphereAt(0.5f, {1.9f, 0, 0});
  const Side nearBall = SphereAt(0.5f, {1.6f, 0, 0});
  const Side unitBox = BoxAt(glm::vec3(1), origin);
  const Side bigBox = BoxAt(glm::vec3(2), origin);
  const Side longBox = BoxAt({1, 1, 4}, origin);
  // A 0.5 sphere scaled by 2 reaches 1.0 and misses 1.4, while scaled by 3 it reaches 1.5. The big
  // box has its face at 1.0, short of 1.1, but turned 45 degrees its corner reaches 1.414. Two
  // such corners meet up to a distance of 2.828, hence 2.8 against 2.9. The offset unit box turns
  // to z = -1 and reaches -1.5, past the ball's edge at -1.4.
  const std::vector<PoseCase> cases = {
      {"scale 2 keeps spheres apart", SphereAt(0.5f, origin).Scaled(glm::vec3(2)), ball, false},
      {"scale 3 makes them meet", SphereAt(0.5f, origin).Scaled(glm::vec3(3)), ball, true},
      {"the largest scale factor counts", SphereAt(0.5f, origin).Scaled({1, 1, 3}), ball, true},
      {"height separates", SphereAt(0.5f, {1.9f, 1.2f, 0}), ball, false},
      {"upright box misses", bigBox, nearBall, false},
      {"turned box reaches with a corner", bigBox.Turned({0, 45, 0}), nearBall, true},
      {"long box turned along x", longBox.Turned({0, 90, 0}), ball, true},
      {"long box left along z", longBox, ball, false},
      {"offset turns with the entity", unitBox.Turned({0, 90, 0}).Offset({1, 0, 0}), SphereAt(0.5f, {0, 0, -1.9f}),
       true},
      {"offset not left in place", unitBox.Turned({0, 90, 0}).Offset({1, 0, 0}), ball, false},
      {"parent scale reaches the box", BoxAt(glm::vec3(1), {2, 0, 0}).UnderScaledParent(glm::vec3(2)),
       SphereAt(0.5f, {3.4f, 0, 0}), true},
      {"turned boxes meet corner to corner", bigBox.Turned({0, 45, 0}),
       BoxAt(glm::vec3(2), {2.8f, 0, 0}).Turned({0, 45, 0}), true},
      {"turned boxes stay apart", bigBox.Turned({0, 45, 0}), BoxAt(glm::vec3(2), {2.9f, 0, 0}).Turned({0, 45, 0}),
       false},
  };
  // Runs on across the cases, so names stay unique and neither a log line nor FindEntity can mean
  // an earlier pair.
  int n = 0;
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names;
    for (const Side* side : {&c.a, &c.b}) {
      const std::string name = "s" + std::to_string(n++);
      eng::Entity* parent = nullptr;
      if (side->parentScale) {
        parent = &Make(name + "-parent", glm::vec3(0));
        parent->transform().SetLocalScale(*side->parentScale);
      }
      eng::Entity& e = Make(name, side->position, parent);
      e.transform().SetEulerAngles(side->euler);
      e.transform().SetLocalScale(side->scale);
      // The cast gives both branches a common type, because the two AddComponent calls return
      // references to different classes.
      eng::Collider& collider = side->box ? static_cast<eng::Collider&>(e.AddComponent<eng::BoxCollider>(side->size))
                                          : e.AddComponent<eng::SphereCollider>(side->size.x);
      collider.center = side->center;
      e.AddComponent<physics_test::TriggerLog>(log);
      names.push_back(name);
    }
    Step();
    // When the two overlap, both sides report, and the one created first comes first.
    const std::vector<std::string> expected =
        c.overlap ? std::vector<std::string>{names[0] + " enter " + names[1], names[1] + " enter " + names[0]}
                  : std::vector<std::string>{};
    EXPECT_EQ(Drain(), expected);
    // Each case's pair goes away before the next, without reporting.
    for (const std::string& name : names) scene().FindEntity(name)->root()->Destroy();
    // Destroying the root takes a scaled parent along with its child. This step lets the world
    // drop the pair, and even an overlapping pair must then leave no exit in the log.
    Step();
    EXPECT_TRUE(Drain().empty());
  }
}

}  // namespace
