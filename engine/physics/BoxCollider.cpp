#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace eng {

namespace {

// How far apart a column's length and the scale along it may be, relative to the scale, for the column to count
// as that axis scaled: far above rounding, far below any shear or swap of scales a pose could make.
constexpr float kScaleMatch = 1e-4f;

// The world rotation's axes as the world matrix holds them, each scaled by its factor of `scale` (the world
// scale): read from the matrix's columns, which are kept anyway, where the rotation would be worked out again up
// the tree. False when a column is not its axis scaled so (a turn under a parent scaled unevenly shears or swaps
// them), or is empty; a mirror up the tree (`mirrored`) turns columns the rotation does not, so it is false then.
bool AxesFromMatrix(const glm::mat4& m, const glm::vec3& scale, bool mirrored, glm::mat3& axes) {
  if (mirrored) return false;
  for (int c = 0; c < 3; ++c) {
    const glm::vec3 column(m[c]);
    const float length = glm::length(column);
    const float expected = std::abs(scale[c]);
    if (!(length > 0.0f) || std::abs(length - expected) > kScaleMatch * expected) return false;
    axes[c] = column / length;
  }
  return true;
}

}  // namespace

WorldShape BoxCollider::ComputeWorldShape() const {
  WorldShape shape;
  PlaceWorldShape(shape);
  return shape;
}

void BoxCollider::PlaceWorldShape(WorldShape& shape) const {
  const Transform& t = transform();
  const glm::vec3 scale = t.lossyScale();
  shape.kind = WorldShape::Kind::Box;
  shape.halfExtents = 0.5f * glm::abs(size * scale);
  if (!AxesFromMatrix(t.localToWorldMatrix(), scale, t.mirrored(), shape.axes)) {
    shape.axes = glm::mat3_cast(t.rotation());
  }
  shape.center = WorldCenter();
}

const ClassInfo& BoxCollider::GetClassInfo() const {
  static const ClassInfo info("BoxCollider", &Collider::GetClassInfo());
  return info;
}

}  // namespace eng
