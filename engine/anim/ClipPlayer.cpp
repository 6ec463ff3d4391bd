/*
 * Keeps a play time that only grows until a rewind; the clip turns it into a local time by the
 * wrap mode.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

namespace eng {

void ClipPlayer::Restart(const AnimationClip& clip, WrapMode wrap, Entity& root) {
  Rewind();
  Pose(clip, wrap, root);
}

void ClipPlayer::Rewind() {
  time_ = 0.0;
  atStart_ = true;
}

void ClipPlayer::Pose(const AnimationClip& clip, WrapMode wrap, Entity& root) const {
  clip.Sample(root, clip.LocalTime(time_, wrap));
}

void ClipPlayer::Advance(const AnimationClip& clip, WrapMode wrap, double seconds, Entity& root,
                         std::vector<AnimationEvent>& due) {
  const double from = time_;
  time_ += std::max(0.0, seconds);
  Pose(clip, wrap, root);
  // atStart_ is true only for the first Advance after a rewind, before it is cleared below.
  clip.CollectEvents(from, time_, atStart_, wrap, due);
  atStart_ = false;
}

}  // namespace eng
