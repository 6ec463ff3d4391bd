#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"

namespace eng {

// Plays named clips on its entity and the entities below it, one at a time, in
// scaled time times the clip's own speed. Playing a clip stops the others.
//
// A Once clip stops when it reaches its end, leaving its last frame applied.
// Loop and PingPong clips play until stopped; ClampForever holds its last frame
// and still counts as playing. Stopping leaves the tree as it was last posed.
//
// With playAutomatically the default `clip` starts whenever the component is
// enabled and nothing is playing. Scene code may name and add it right after
// adding the component: it starts as soon as it arrives, and one still missing at
// the component's next frame is reported once. A disabled component holds its
// clip where it was.
//
// Events go to the components of this entity, as messages.
//
// Offered by name: Play(clip name), Stop.
class Animation : public Component {
 public:
  bool playAutomatically = true;
  std::string clip;

  const ClassInfo& GetClassInfo() const override;

  // Adds a clip, or replaces the one with its name (keeping that one's speed and time).
  void AddClip(AnimationClip newClip);
  const AnimationClip* GetClip(std::string_view name) const;
  std::size_t clipCount() const { return states_.size(); }

  // Restarts the clip from 0 and poses the tree at once. An unknown name logs a
  // diagnostic and changes nothing; the result says whether it played.
  bool Play(std::string_view name);
  bool Play() { return Play(clip); }
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const { return playing_ != kNone; }

  // Speeds multiply scaled time (2 is twice as fast, 0 freezes; negatives count as 0).
  void SetSpeed(std::string_view name, float speed);
  // 1 for an unknown name.
  float GetSpeed(std::string_view name) const;
  // Seconds played since the clip last started (0 for an unknown name).
  double GetTime(std::string_view name) const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct State {
    AnimationClip clip;
    float speed = 1.0f;
    ClipPlayer player;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t IndexOf(std::string_view name) const;
  void TryAutoPlay(bool reportMissing);
  void FireEvents(const std::vector<AnimationEvent>& due);
  void PlayNamed(const std::string& name) { Play(name); }
  void StopAll() { Stop(); }

  std::vector<State> states_;
  std::size_t playing_ = kNone;
  bool autoPlayDue_ = false;
  // Changes on every Play and Stop, so events stop firing once one of them redirects playback.
  std::uint64_t playGeneration_ = 0;
};

}  // namespace eng
