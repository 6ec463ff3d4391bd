#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/TransformStore.h"

namespace eng {
namespace {

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}

// What is kept, one bit each. The matrix, rotation and scale are kept only where the parent's are (the
// inverse only with the matrix), so a transform that keeps nothing has nothing kept below it.
enum Kept : std::uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8 };

using Slot = std::uint32_t;

TransformStore& Store() { return TransformStore::Shared(); }

glm::mat4 WorldMatrix(Slot slot) {
  TransformStore::Node& n = Store().node(slot);
  glm::mat4& kept = Store().world(slot).matrix;
  if ((n.kept & kMatrix) != 0) return kept;
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), n.localPosition) * glm::mat4_cast(n.localRotation) *
                          glm::scale(glm::mat4(1.0f), n.localScale);
  kept = n.parent != TransformStore::kNone ? WorldMatrix(n.parent) * local : local;
  n.kept |= kMatrix;
  return kept;
}

glm::quat WorldRotation(Slot slot) {
  TransformStore::Node& n = Store().node(slot);
  glm::quat& kept = Store().derived(slot).rotation;
  if ((n.kept & kRotation) != 0) return kept;
  kept = n.parent != TransformStore::kNone ? glm::normalize(WorldRotation(n.parent) * n.localRotation)
                                           : n.localRotation;
  n.kept |= kRotation;
  return kept;
}

glm::vec3 WorldScale(Slot slot) {
  TransformStore::Node& n = Store().node(slot);
  glm::vec3& kept = Store().derived(slot).scale;
  if ((n.kept & kScale) != 0) return kept;
  kept = n.parent != TransformStore::kNone ? WorldScale(n.parent) * n.localScale : n.localScale;
  n.kept |= kScale;
  return kept;
}

glm::vec3 PointToWorld(Slot slot, const glm::vec3& localPoint) {
  return glm::vec3(WorldMatrix(slot) * glm::vec4(localPoint, 1.0f));
}

glm::vec3 PointToLocal(Slot slot, const glm::vec3& worldPoint) {
  TransformStore::Node& n = Store().node(slot);
  glm::mat4& inverse = Store().inverse(slot);
  if ((n.kept & kInverse) == 0) {
    // Taking the matrix first keeps the rule that the parent keeps whatever is kept here.
    inverse = glm::inverse(WorldMatrix(slot));
    n.kept |= kInverse;
  }
  return glm::vec3(inverse * glm::vec4(worldPoint, 1.0f));
}

// Drops what is kept here and below; the generation moves on either way, so the pose is known to have changed.
void DropKept(Slot slot) {
  TransformStore::Node& n = Store().node(slot);
  ++n.generation;
  if (n.kept == 0) return;
  n.kept = 0;
  for (Slot child = n.firstChild; child != TransformStore::kNone; child = Store().node(child).nextSibling) {
    DropKept(child);
  }
}

Slot ParentOf(Slot slot) { return Store().node(slot).parent; }

}  // namespace

Transform::Transform(Entity& /*owner*/) : slot_(TransformStore::Shared().Allocate()) {}

Transform::~Transform() { TransformStore::Shared().Release(slot_); }

void Transform::LinkToParent(const Transform* parent) {
  if (parent) {
    TransformStore::Shared().Link(slot_, parent->slot_);
  } else {
    TransformStore::Shared().Unlink(slot_);
  }
}

std::uint32_t Transform::WorldStamp() const {
  // Something must be kept for the next change of the pose to move the generation on.
  WorldScale(slot_);
  return node().generation;
}

glm::vec3 Transform::position() const {
  const Slot parent = ParentOf(slot_);
  return parent != TransformStore::kNone ? PointToWorld(parent, node().localPosition) : node().localPosition;
}

glm::quat Transform::rotation() const { return WorldRotation(slot_); }

glm::vec3 Transform::lossyScale() const { return WorldScale(slot_); }

void Transform::InvalidateWorld() { DropKept(slot_); }

void Transform::SetPosition(const glm::vec3& worldPosition) {
  const Slot parent = ParentOf(slot_);
  SetLocalPosition(parent != TransformStore::kNone ? PointToLocal(parent, worldPosition) : worldPosition);
}

void Transform::SetRotation(const glm::quat& worldRotation) {
  const Slot parent = ParentOf(slot_);
  SetLocalRotation(parent != TransformStore::kNone ? glm::inverse(WorldRotation(parent)) * worldRotation
                                                   : worldRotation);
}

void Transform::Translate(const glm::vec3& offset, Space space) {
  const glm::vec3 worldOffset = space == Space::Self ? rotation() * offset : offset;
  SetPosition(position() + worldOffset);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat delta = FromEuler(eulerDegrees);
  if (space == Space::Self) {
    SetLocalRotation(localRotation() * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + delta * (position() - point));
  SetRotation(delta * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 direction = worldTarget - position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

glm::mat4 Transform::localToWorldMatrix() const { return WorldMatrix(slot_); }

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const { return PointToWorld(slot_, localPoint); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
  return PointToLocal(slot_, worldPoint);
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  const glm::quat yaw = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
  const glm::quat roll = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  return glm::normalize(yaw * pitch * roll);
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
  // Rotation matrix R = Ry * Rx * Rz; glm stores columns, so r(row, col) = m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  // atan2 over the cosine keeps precision near ±90°, where asin loses it.
  const float cosPitch = std::hypot(m[0][1], m[1][1]);
  const float pitch = std::atan2(sinPitch, cosPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (cosPitch > 3e-4f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)), WrapDegrees(glm::degrees(roll))};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
  if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace eng
