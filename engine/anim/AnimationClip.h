#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationTrack.h"
#include "engine/core/ClassInfo.h"
#include "engine/render/Color.h"

namespace eng {

class Entity;

// How play time maps onto a clip once it runs past the end.
//   Once: plays to the end and stops there (the last frame stays applied).
//   Loop: starts over from 0.
//   PingPong: runs back to 0, then forward again.
//   ClampForever: holds the last frame and keeps playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

// At `time` the named method is sent to the components of the animated entity.
struct AnimationEvent {
  float time = 0.0f;
  std::string method;
  MethodArg arg;
};

struct Vec3Key {
  float time = 0.0f;
  glm::vec3 value{0.0f};
};
struct ColorKey {
  float time = 0.0f;
  Color value;
};
struct ActiveKey {
  float time = 0.0f;
  bool active = true;
};

// A named, keyed animation of an entity tree. Scene builders fill it with the
// Add* calls, which chain:
//   AnimationClip pop{"pop"};
//   pop.AddLocalScale("", {{0.0f, {0, 0, 0}}, {0.2f, {1.2f, 1.2f, 1.2f}}, {0.3f, {1, 1, 1}}})
//      .AddColor("label", {{0.0f, Color::Clear()}, {0.3f, Color::White()}})
//      .AddEvent(0.3f, "OnPopped");
class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string clipName, WrapMode wrap = WrapMode::Once)
      : name(std::move(clipName)), wrapMode(wrap) {}

  std::string name;
  // Seconds. Adding keys or events grows it to reach the last of them.
  float length = 0.0f;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // in time order

  AnimationClip& AddLocalPosition(std::string path, const std::vector<Vec3Key>& keys);
  // Degrees, interpolated per axis: 0 → 360 is a whole turn, not a standstill.
  AnimationClip& AddLocalEulerAngles(std::string path, const std::vector<Vec3Key>& keys);
  AnimationClip& AddLocalScale(std::string path, const std::vector<Vec3Key>& keys);
  // Through the first component of the target that is Tintable.
  AnimationClip& AddColor(std::string path, const std::vector<ColorKey>& keys);
  // Steps: each key holds until the next one.
  AnimationClip& AddActive(std::string path, const std::vector<ActiveKey>& keys);
  AnimationClip& AddEvent(float time, std::string method, MethodArg arg = {});

  // The time inside the clip reached after `playTime` seconds of play.
  float LocalTime(double playTime, WrapMode wrap) const;
  // Poses every track's target at a time inside the clip.
  void Sample(Entity& root, float localTime) const;
  // The events the playhead passes when play time moves from `from` to `to`, in
  // order; `from` itself counts only when `includeFrom` is set (the very first step).
  // A repeating clip reaches an event once per pass (each way, for PingPong).
  void CollectEvents(double from, double to, bool includeFrom, WrapMode wrap, std::vector<AnimationEvent>& out) const;

 private:
  AnimationTrack& AddTrack(std::string path, AnimatedProperty property);
  void GrowToCover(float time);
};

}  // namespace eng
