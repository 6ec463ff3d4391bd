#pragma once

#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

class Entity;

// The playhead of one clip on an entity tree, shared by Animation and Animator.
// It keeps play time only: the clip is passed in on every call, so its owner may
// store clips however it likes.
class ClipPlayer {
 public:
  // Back to time 0 and poses the tree there; events at 0 fire on the next Advance.
  void Restart(const AnimationClip& clip, WrapMode wrap, Entity& root);
  // Back to time 0 without touching the tree.
  void Rewind();
  // Poses the tree at the current time.
  void Pose(const AnimationClip& clip, WrapMode wrap, Entity& root) const;
  // Moves on by `seconds` (negative counts as 0), poses the tree and appends the
  // events passed to `due`, in order.
  void Advance(const AnimationClip& clip, WrapMode wrap, double seconds, Entity& root,
               std::vector<AnimationEvent>& due);
  // The play time has reached the end of the clip at least once.
  bool ReachedEnd(const AnimationClip& clip) const { return time_ >= static_cast<double>(clip.length); }
  double time() const { return time_; }

 private:
  double time_ = 0.0;
  bool atStart_ = true;
};

}  // namespace eng
