#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/TransformStore.h"

namespace eng {

class Entity;

enum class Space { Self, World };

// Position, rotation and scale of an entity relative to its parent. Euler angles
// are in degrees and compose as yaw (y) after pitch (x) after roll (z), so a
// rotation about y turns +z toward +x. The pose itself lives in the TransformStore.
class Transform {
 public:
  explicit Transform(Entity& owner);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  glm::vec3 localPosition() const { return node().localPosition; }
  glm::quat localRotation() const { return node().localRotation; }
  glm::vec3 localScale() const { return node().localScale; }
  void SetLocalPosition(const glm::vec3& position) {
    node().localPosition = position;
    InvalidateWorld();
  }
  void SetLocalRotation(const glm::quat& rotation) {
    node().localRotation = glm::normalize(rotation);
    InvalidateWorld();
  }
  void SetLocalScale(const glm::vec3& scale) {
    node().localScale = scale;
    InvalidateWorld();
  }

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& worldPosition);
  void SetRotation(const glm::quat& worldRotation);

  glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
  glm::vec3 localEulerAngles() const { return ToEuler(localRotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void Translate(const glm::vec3& offset, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  glm::mat4 localToWorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;

  // The world matrix, its inverse, rotation and scale are each kept until this transform or one
  // above it changes, or the entity changes parent; a write drops what is kept below it only.
  // Entity calls this when it moves to another parent.
  void InvalidateWorld();
  // Entity calls this when it changes parent (nullptr: to the scene root).
  void LinkToParent(const Transform* parent);

  // The slot of this transform in the TransformStore, and a stamp that stays the same for as long as the
  // world pose is unchanged: a reader that keeps both can later tell from the store alone whether the pose
  // moved, without touching this transform or its parents.
  std::uint32_t storeSlot() const { return slot_; }
  std::uint32_t WorldStamp() const;

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& rotation);
  // The rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

 private:
  TransformStore::Node& node() const { return TransformStore::Shared().node(slot_); }

  std::uint32_t slot_;
};

}  // namespace eng
