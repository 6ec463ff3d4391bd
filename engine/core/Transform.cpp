#include "engine/core/Transform.h"

#include <array>
#include <bit>
#include <cmath>

#include "engine/core/Entity.h"

namespace eng {
namespace {

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}

// Translation × rotation × scale, written out: the rotation's columns scaled, the position as the last.
glm::mat4 LocalMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

// The product of two matrices whose last rows are (0, 0, 0, 1), as every pose's is: the terms that row
// would add are zeros, so the full product's 64 multiplications come down to 36.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
  glm::mat4 m;
  for (int c = 0; c < 3; ++c) m[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2];
  m[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
  return m;
}

// The last column of AffineProduct(parent, LocalMatrix(position, ...)): where the local origin lands.
glm::vec4 Placed(const glm::mat4& parent, const glm::vec3& position) {
  return parent[0] * position.x + parent[1] * position.y + parent[2] * position.z + parent[3];
}

}  // namespace

const Transform* Transform::parentTransform() const {
  Entity* parent = owner_->parent();
  return parent ? &parent->transform() : nullptr;
}

glm::vec3 Transform::position() const {
  const Transform* parent = parentTransform();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  if (Keeps(kRotation)) return worldRotation_;
  const Transform* parent = parentTransform();
  worldRotation_ = parent ? glm::normalize(parent->rotation() * localRotation_) : localRotation_;
  Keep(kRotation);
  return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
  if (Keeps(kScale)) return worldScale_;
  const Transform* parent = parentTransform();
  worldScale_ = parent ? parent->lossyScale() * localScale_ : localScale_;
  mirrored_ = (parent && parent->mirrored()) || glm::any(glm::lessThan(localScale_, glm::vec3(0.0f)));
  Keep(kScale);
  return worldScale_;
}

bool Transform::mirrored() const {
  lossyScale();
  return mirrored_;
}

void Transform::InvalidateWorld() { Drop(kEverything); }

void Transform::Keep(std::uint8_t what) const {
  if (kept_ == 0) {
    if (const Transform* parent = parentTransform()) parent->childrenKeep_ = true;
  }
  kept_ = static_cast<std::uint8_t>(kept_ | what);
}

void Transform::Drop(std::uint8_t what) {
  ++generation_;
  if ((kept_ & what) == 0) return;
  kept_ = static_cast<std::uint8_t>(kept_ & ~what);
  // Children that keep nothing hold no stamp the generation must outdate: they are not even read.
  if (!childrenKeep_) return;
  // Siblings are separate objects: asking for all of them first lets their loads overlap.
  const std::vector<Entity*>& children = owner_->children();
  for (Entity* child : children) __builtin_prefetch(&child->transform());
  bool stillKeep = false;
  for (Entity* child : children) {
    Transform& below = child->transform();
    below.Drop(what);
    stillKeep |= below.kept_ != 0;
  }
  childrenKeep_ = stillKeep;
}

std::uint32_t Transform::WorldStamp() const {
  // Every write drops the matrix, so keeping it here (and so above) makes the next change of the pose move
  // the generation on.
  localToWorldMatrix();
  return generation_;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
  const Transform* parent = parentTransform();
  SetLocalPosition(parent ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(const glm::quat& worldRotation) {
  const Transform* parent = parentTransform();
  SetLocalRotation(parent ? glm::inverse(parent->rotation()) * worldRotation : worldRotation);
}

void Transform::Translate(const glm::vec3& offset, Space space) {
  const glm::vec3 worldOffset = space == Space::Self ? rotation() * offset : offset;
  SetPosition(position() + worldOffset);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat delta = RememberedTurn(eulerDegrees);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * delta);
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

const glm::mat4& Transform::localToWorldMatrix() const {
  if (Keeps(kMatrix)) return worldMatrix_;
  const Transform* parent = parentTransform();
  if (Keeps(kColumns)) {
    // Only positions moved, here or above: the turned and scaled columns are the ones kept, and the last is
    // the one the full product would give, term for term.
    worldMatrix_[3] = parent ? Placed(parent->localToWorldMatrix(), localPosition_) : glm::vec4(localPosition_, 1.0f);
  } else {
    const glm::mat4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
    worldMatrix_ = parent ? AffineProduct(parent->localToWorldMatrix(), local) : local;
  }
  Keep(kMatrix | kColumns);
  return worldMatrix_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
  if (!Keeps(kInverse)) {
    // Taking the matrix first keeps the rule that the parent keeps whatever is kept here.
    worldInverse_ = glm::inverse(localToWorldMatrix());
    kept_ |= kInverse;
  }
  return glm::vec3(worldInverse_ * glm::vec4(worldPoint, 1.0f));
}

namespace {

// The last turns Rotate made from Euler angles, by the angles' bits: the components that spin something turn it
// by the same few angles frame after frame, and the three sines and cosines a turn takes are the dearest part of
// applying it. A hit gives exactly what working it out again would.
class EulerTurns {
 public:
  template <class Make>
  glm::quat Get(const glm::vec3& degrees, Make&& make) {
    Entry& entry = entries_[Slot(degrees)];
    if (entry.used && SameBits(entry.degrees, degrees)) return entry.turn;
    entry = {degrees, make(), true};
    return entry.turn;
  }

 private:
  static constexpr std::size_t kSlots = 64;
  struct Entry {
    glm::vec3 degrees{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    bool used = false;
  };

  static bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
  }

  static std::size_t Slot(const glm::vec3& degrees) {
    std::uint64_t hash = 0;
    for (int i = 0; i < 3; ++i) hash = (hash ^ std::bit_cast<std::uint32_t>(degrees[i])) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(hash >> 58);  // six bits: one of the 64 slots
  }

  std::array<Entry, kSlots> entries_{};
};

}  // namespace

glm::quat Transform::RememberedTurn(const glm::vec3& degrees) {
  thread_local EulerTurns turns;
  return turns.Get(degrees, [&] { return FromEuler(degrees); });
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
