/*
 * Turns a track's sorted keys into a value for a given time and writes it to one property of the
 * target entity. Apply finds the target, Evaluate picks stepping or interpolation, and a switch on
 * the property decides which setter receives the result. The lookups are binary searches, so
 * SortKeys must have run after keys were added out of order.
 */
#include "engine/anim/AnimationTrack.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/render/Color.h"

namespace eng {
namespace {

bool KeyEarlier(const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; }

// The first key later than `time`.
std::vector<AnimationKey>::const_iterator KeyAfter(const std::vector<AnimationKey>& keys, float time) {
  return std::upper_bound(keys.begin(), keys.end(), time,
                          [](float t, const AnimationKey& key) { return t < key.time; });
}

}  // namespace

// Stable, so keys with equal times keep the order they were given, and two of them make a jump:
// the first ends the stretch before, the second begins the next.
void AnimationTrack::SortKeys() { std::stable_sort(keys.begin(), keys.end(), KeyEarlier); }

glm::vec4 AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return glm::vec4(0.0f);
  return property == AnimatedProperty::Active ? StepValue(time) : InterpolatedValue(time);
}

// Before the first key its value already applies. Blending 0 to 1 instead would switch the entity
// on halfway between the keys.
glm::vec4 AnimationTrack::StepValue(float time) const {
  auto after = KeyAfter(keys, time);
  return after == keys.begin() ? keys.front().value : std::prev(after)->value;
}

glm::vec4 AnimationTrack::InterpolatedValue(float time) const {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above leave `time` strictly between the first and last key, so there is a key
  // on each side of it.
  auto after = KeyAfter(keys, time);
  const AnimationKey& next = *after;
  const AnimationKey& previous = *std::prev(after);
  const float span = next.time - previous.time;
  const float t = span > 0.0f ? (time - previous.time) / span : 1.0f;
  return glm::mix(previous.value, next.value, t);
}

void AnimationTrack::Apply(Entity& root, float time) const {
  // Without this, Evaluate's zero for an empty track would be written to the target, scaling it to
  // nothing, for instance.
  if (keys.empty()) return;
  Entity* target = path.empty() ? &root : root.Find(path);
  if (!target) return;
  const glm::vec4 value = Evaluate(time);
  Transform& transform = target->transform();
  switch (property) {
    case AnimatedProperty::LocalPosition:
      transform.SetLocalPosition(glm::vec3(value));
      break;
    case AnimatedProperty::LocalEulerAngles:
      transform.SetLocalEulerAngles(glm::vec3(value));
      break;
    case AnimatedProperty::LocalScale:
      transform.SetLocalScale(glm::vec3(value));
      break;
    case AnimatedProperty::Color:
      if (auto* tintable = target->GetComponent<Tintable>()) tintable->SetTint({value.r, value.g, value.b, value.a});
      break;
    case AnimatedProperty::Active:
      target->SetActive(value.x >= 0.5f);
      break;
  }
}

}  // namespace eng
