#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Entity;

enum class Space { Self, World };

// Position, rotation and scale of an entity relative to its parent. Euler angles
// are in degrees and compose as yaw (y) after pitch (x) after roll (z), so a
// rotation about y turns +z toward +x.
class Transform {
 public:
  explicit Transform(Entity& owner) : owner_(&owner) {}

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  // A write drops below it only what it changes: a move keeps the world rotations and scales and the matrices'
  // turned and scaled columns, a turn the scales, a new scale the rotations.
  void SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    Drop(kPlacement);
  }
  void SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    Drop(kPlacement | kColumns | kRotation);
  }
  void SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    Drop(kPlacement | kColumns | kScale);
  }

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  // Whether a scale at or above this transform has a negative factor (a mirror somewhere up the tree).
  bool mirrored() const;
  void SetPosition(const glm::vec3& worldPosition);
  void SetRotation(const glm::quat& worldRotation);

  glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
  glm::vec3 localEulerAngles() const { return ToEuler(localRotation_); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void Translate(const glm::vec3& offset, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // The kept matrix itself: a write here or above leaves what the reference reads stale until the next call.
  const glm::mat4& localToWorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;

  // The world matrix, its inverse, rotation and scale are each kept until this transform or one
  // above it changes, or the entity changes parent; a write drops what is kept below it only, and only
  // what it changes.
  // Entity calls this when it moves to another parent.
  void InvalidateWorld();

  // A stamp that stays the same for as long as the world pose is unchanged: a reader that keeps it can
  // later tell from worldGeneration() alone whether the pose moved, without reading the parents.
  std::uint32_t WorldStamp() const;
  std::uint32_t worldGeneration() const { return generation_; }

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& rotation);
  // The rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

 private:
  // What is kept, one bit each. The matrix, its first three columns, rotation and scale are each kept only
  // where the parent's are (the inverse only with the matrix, the matrix only with its columns), so a
  // transform that keeps none of them has none kept below it.
  enum Kept : std::uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8, kColumns = 16 };
  // Every write changes where the transform's points land.
  static constexpr std::uint8_t kPlacement = kMatrix | kInverse;
  static constexpr std::uint8_t kEverything = kMatrix | kInverse | kRotation | kScale | kColumns;

  // Drops `what` here and below, moving the generation on wherever something was kept.
  void Drop(std::uint8_t what);
  // Marks `what` kept, noting in the parent that a child keeps something.
  void Keep(std::uint8_t what) const;

  // FromEuler(degrees), remembered for the next turn by the same angles.
  static glm::quat RememberedTurn(const glm::vec3& degrees);
  const Transform* parentTransform() const;
  bool Keeps(Kept what) const { return (kept_ & what) != 0; }

  Entity* owner_;
  // First, beside the owner's list of children, so a walk down the tree reads one line of each entity.
  mutable std::uint8_t kept_ = 0;
  // Kept with the world scale.
  mutable bool mirrored_ = false;
  // Whether a child may keep something: set when one starts to, cleared when a drop finds none that still
  // does, so a drop walks down only where something below is kept.
  mutable bool childrenKeep_ = false;
  // Advances each time what is kept is dropped (see WorldStamp).
  std::uint32_t generation_ = 0;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable glm::mat4 worldInverse_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
};

}  // namespace eng
