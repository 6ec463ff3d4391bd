#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {

class Entity;

// What a track drives on its target entity.
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Color, Active };

// One key: vectors use x, y, z; colours r, g, b, a; activity is on when x >= 0.5.
struct AnimationKey {
  float time = 0.0f;
  glm::vec4 value{0.0f};
};

// The keys of one property of one entity, found by a path of child names
// relative to the animated entity ("" is the animated entity itself).
class AnimationTrack {
 public:
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<AnimationKey> keys;  // in time order

  // Linear between keys (a step for activity), constant outside them.
  glm::vec4 Evaluate(float time) const;
  // Writes the value at `time` to the target below `root`; a missing target is skipped.
  void Apply(Entity& root, float time) const;
  void SortKeys();
  float LastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }

 private:
  glm::vec4 StepValue(float time) const;
  glm::vec4 InterpolatedValue(float time) const;
};

}  // namespace eng
