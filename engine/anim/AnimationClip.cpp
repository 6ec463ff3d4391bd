/*
 * Builds keyed clips, and works out for a span of play where in the clip it lands and which events
 * it passes. Each Add* call for a property makes one track, fills and sorts it, then stretches the
 * clip to its last key. LocalTime folds total play time into clip time, and Sample hands that time
 * to the tracks. CollectEvents works on the unfolded play time instead, so a long step that covers
 * several passes still finds each one. Both use Repeats, so they agree on which clips start over.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A clip shorter than this does not repeat: its passes would flood a frame.
constexpr double kShortestRepeat = 1e-4;

struct Passing {
  double playTime;
  // Which pass of the clip (each way counts, for PingPong): at a boundary the end
  // of one pass comes before the start of the next.
  double pass;
  std::size_t eventIndex;
};

// Once and ClampForever never repeat. A length below the limit, 0 included, also counts as not
// repeating, which keeps fmod in LocalTime and the division in AddPassings away from a zero
// period.
bool Repeats(WrapMode wrap, double length) {
  return (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && length >= kShortestRepeat;
}

// Adds each play time offset + k * period (k >= 0) inside the window, for pass
// firstPass + k * passStep. A period of 0 means the offset alone.
void AddPassings(double offset, double period, double firstPass, double passStep, double from, double to,
                 bool includeFrom, std::size_t eventIndex, std::vector<Passing>& out) {
  double k = 0.0;
  // Jumps to the last passing at or before `from` instead of walking there from 0. With offset
  // 0.3, period 1 and a window of 2.5 to 4.4, k starts at 2: 2.3 is dropped as too early, 3.3 and
  // 4.3 are added, and 5.3 ends the loop.
  if (period > 0.0 && from > offset) k = std::floor((from - offset) / period);
  // `at` is computed afresh from k each time, so rounding errors do not add up over many passes.
  for (double at = offset + k * period; at <= to; k += 1.0, at = offset + k * period) {
    const bool inside = at > from || (includeFrom && at == from);
    if (inside) out.push_back({at, firstPass + k * passStep, eventIndex});
    if (period <= 0.0) break;
  }
}

}  // namespace

// The reference is good only until the next track is added, since the vector may then move its
// elements.
AnimationTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property) {
  AnimationTrack& track = tracks.emplace_back();
  track.path = std::move(path);
  track.property = property;
  return track;
}

void AnimationClip::GrowToCover(float time) { length = std::max(length, time); }

AnimationClip& AnimationClip::AddLocalPosition(std::string path, const std::vector<Vec3Key>& keys) {
  AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::LocalPosition);
  for (const Vec3Key& key : keys) track.keys.push_back({key.time, glm::vec4(key.value, 0.0f)});
  // Sorting comes before LastKeyTime, which simply reads the last key in the list.
  track.SortKeys();
  GrowToCover(track.LastKeyTime());
  return *this;
}

AnimationClip& AnimationClip::AddLocalEulerAngles(std::string path, const std::vector<Vec3Key>& keys) {
  AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::LocalEulerAngles);
  for (const Vec3Key& key : keys) track.keys.push_back({key.time, glm::vec4(key.value, 0.0f)});
  track.SortKeys();
  GrowToCover(track.LastKeyTime());
  return *this;
}

AnimationClip& AnimationClip::AddLocalScale(std::string path, const std::vector<Vec3Key>& keys) {
  AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::LocalScale);
  for (const Vec3Key& key : keys) track.keys.push_back({key.time, glm::vec4(key.value, 0.0f)});
  track.SortKeys();
  GrowToCover(track.LastKeyTime());
  return *this;
}

AnimationClip& AnimationClip::AddColor(std::string path, const std::vector<ColorKey>& keys) {
  AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::Color);
  for (const ColorKey& key : keys) {
    track.keys.push_back({key.time, glm::vec4(key.value.r, key.value.g, key.value.b, key.value.a)});
  }
  track.SortKeys();
  GrowToCover(track.LastKeyTime());
  return *this;
}

AnimationClip& AnimationClip::AddActive(std::string path, const std::vector<ActiveKey>& keys) {
  AnimationTrack& track = AddTrack(std::move(path), AnimatedProperty::Active);
  for (const ActiveKey& key : keys) track.keys.push_back({key.time, glm::vec4(key.active ? 1.0f : 0.0f)});
  track.SortKeys();
  GrowToCover(track.LastKeyTime());
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string method, MethodArg arg) {
  AnimationEvent event{std::max(0.0f, time), std::move(method), std::move(arg)};
  // upper_bound places the new event behind those with the same time, so events sharing a moment
  // fire in the order they were added.
  auto later = std::upper_bound(events.begin(), events.end(), event.time,
                                [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(later, std::move(event));
  GrowToCover(time);
  return *this;
}

float AnimationClip::LocalTime(double playTime, WrapMode wrap) const {
  const double clipLength = length;
  if (playTime <= 0.0) return 0.0f;
  if (!Repeats(wrap, clipLength)) return static_cast<float>(std::min(playTime, clipLength));
  if (wrap == WrapMode::Loop) return static_cast<float>(std::fmod(playTime, clipLength));
  // A round trip lasts two lengths. With length 1, play time 1.3 gives 0.7 on the way back, and
  // 2.3 gives 0.3 going forward again.
  const double phase = std::fmod(playTime, 2.0 * clipLength);
  return static_cast<float>(phase <= clipLength ? phase : 2.0 * clipLength - phase);
}

void AnimationClip::Sample(Entity& root, float localTime) const {
  for (const AnimationTrack& track : tracks) track.Apply(root, localTime);
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom, WrapMode wrap,
                                  std::vector<AnimationEvent>& out) const {
  if (events.empty() || to < from) return;
  const double clipLength = length;
  std::vector<Passing> passings;
  for (std::size_t i = 0; i < events.size(); ++i) {
    // `length` can be set by hand to less than an event's time; such an event then fires at the
    // end of the clip.
    const double at = std::min(static_cast<double>(events[i].time), clipLength);
    if (!Repeats(wrap, clipLength)) {
      AddPassings(at, 0.0, 0.0, 0.0, from, to, includeFrom, i, passings);
    } else if (wrap == WrapMode::Loop) {
      AddPassings(at, clipLength, 0.0, 1.0, from, to, includeFrom, i, passings);
    } else {
      // Forward at `at`, back again at 2L - at; at either end both passes meet in one moment.
      const double period = 2.0 * clipLength;
      // With L = 1, an event at 0.3 comes at 0.3, 1.7, 2.3 and 3.7. One at 1 comes at 1 and 3
      // only: a backward entry would repeat those same moments.
      AddPassings(at, period, 0.0, 2.0, from, to, includeFrom, i, passings);
      if (at > 0.0 && at < clipLength) {
        AddPassings(period - at, period, 1.0, 2.0, from, to, includeFrom, i, passings);
      }
    }
  }
  // Passings were gathered event by event and must be put in play order. When a Loop clip of
  // length 1 crosses play time 1, its event at 1 (pass 0) goes before its event at 0 (pass 1).
  // Events equal in both keep their list order.
  std::stable_sort(passings.begin(), passings.end(), [](const Passing& a, const Passing& b) {
    return a.playTime < b.playTime || (a.playTime == b.playTime && a.pass < b.pass);
  });
  for (const Passing& passing : passings) out.push_back(events[passing.eventIndex]);
}

}  // namespace eng
