#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

namespace {

// How far apart a column's length and the scale along it may be, relative to the scale, for the column to count
// as that axis scaled: far above rounding, far below any shear or swap of scales a pose could make.
constexpr float kScaleMatch = 1e-4f;

// The world axes as the world matrix holds them, scaled by `scale` (the world scale, each axis's): read from its
// columns, which the matrix keeps anyway, where the rotation would be worked out again up the tree. False when a
// column is not its axis scaled so (a turn under a parent scaled unevenly shears or swaps them), or is empty.
bool AxesFromMatrix(const glm::mat4& m, const glm::vec3& scale, glm::mat3& axes) {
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
  const Transform& t = transform();
  const glm::vec3 scale = t.lossyScale();
  const glm::vec3 halfExtents = 0.5f * glm::abs(size * scale);
  glm::mat3 axes;
  if (AxesFromMatrix(t.localToWorldMatrix(), scale, axes)) return WorldShape::Box(WorldCenter(), halfExtents, axes);
  return WorldShape::Box(WorldCenter(), halfExtents, t.rotation());
}

const ClassInfo& BoxCollider::GetClassInfo() const {
  static const ClassInfo info("BoxCollider", &Collider::GetClassInfo());
  return info;
}

}  // namespace eng
