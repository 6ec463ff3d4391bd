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
  void SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    InvalidateAll();
  }
  void SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    InvalidateAll();
  }
  void SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    InvalidateAll();
  }

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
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

  glm::mat4 localToWorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;

  // World matrices are cached until any transform in the process changes (or an
  // entity changes parent), so the many world reads of a frame's physics pass
  // share one walk up each tree.
  static void InvalidateAll() { ++epoch_; }

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& rotation);
  // The rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

 private:
  const Transform* parentTransform() const;

  Entity* owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 worldCache_{1.0f};
  mutable std::uint64_t cacheEpoch_ = 0;
  inline static std::uint64_t epoch_ = 1;
};

}  // namespace eng
