/*
 * Turns raw events queued between frames into the touches, keys and text read during one frame.
 * The Queue methods only store; BeforeUpdate ages the old touches, applies the queue and then
 * publishes keys and text, so readers see one fixed state until its next call. The stick is the
 * exception: it takes effect at once and holds until set again.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace eng {

Input* Input::Get() { return Engine::HasCurrent() ? Engine::Current().GetSystem<Input>() : nullptr; }

void Input::QueueTouchDown(int fingerId, glm::vec2 screenPosition) {
  queued_.push_back({RawEvent::Kind::Down, fingerId, screenPosition});
}
void Input::QueueTouchMove(int fingerId, glm::vec2 screenPosition) {
  queued_.push_back({RawEvent::Kind::Move, fingerId, screenPosition});
}
void Input::QueueTouchUp(int fingerId) { queued_.push_back({RawEvent::Kind::Up, fingerId, {}}); }
void Input::QueueTouchCancel(int fingerId) { queued_.push_back({RawEvent::Kind::Cancel, fingerId, {}}); }

void Input::SetStickDeflection(glm::vec2 deflection) {
  // Clamped per axis, so a diagonal may be longer than 1.
  stick_ = glm::clamp(deflection, glm::vec2(-1.0f), glm::vec2(1.0f));
}

Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void Input::BeforeUpdate(Engine& /*engine*/) {
  // Touches that ended last frame are gone; the rest start the frame at rest.
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
      touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  // Runs before new events apply: a finger id pressed again this frame has no touch at this point,
  // so it loses its old consumed mark and the new touch starts free.
  consumed_.erase(std::remove_if(consumed_.begin(), consumed_.end(), [this](int id) { return !FindTouch(id); }),
                  consumed_.end());
  ApplyQueuedEvents();
  typed_ = std::move(textQueued_);
  // A moved-from container has no guaranteed content, so it is cleared before the next frame's
  // input is added.
  textQueued_.clear();
  editKeys_ = std::move(editKeysQueued_);
  editKeysQueued_.clear();
  navigation_ = std::move(navigationQueued_);
  navigationQueued_.clear();
  backDown_ = std::exchange(backQueued_, false);
  submitDown_ = std::exchange(submitQueued_, false);
  pauseDown_ = std::exchange(pauseQueued_, false);
}

// A finger's press and release can arrive within one frame (a quick click, a
// touchpad tap). Every phase must be seen for a frame, so from the first event
// that would hide one, that finger's events wait for the next frame.
void Input::ApplyQueuedEvents() {
  // Taken out first, because events that must wait are pushed back into queued_ during the loop.
  // They stay in order and ahead of later arrivals. For Down, Up in one frame, Down applies now
  // and Up waits; next frame the touch is Stationary and Up ends it.
  std::vector<RawEvent> events = std::move(queued_);
  queued_.clear();
  std::vector<int> waiting;
  for (const RawEvent& event : events) {
    const bool fingerWaits = std::find(waiting.begin(), waiting.end(), event.fingerId) != waiting.end();
    if (fingerWaits || WouldHidePhase(event)) {
      if (!fingerWaits) waiting.push_back(event.fingerId);
      queued_.push_back(event);
      continue;
    }
    Apply(event);
  }
}

// A finger with no touch has no phase to hide. Otherwise a Down would cover an end, and an Up or
// Cancel would cover a Began.
bool Input::WouldHidePhase(const RawEvent& event) {
  const Touch* touch = FindTouch(event.fingerId);
  if (!touch) return false;
  switch (event.kind) {
    case RawEvent::Kind::Down:
      return touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
    case RawEvent::Kind::Up:
    case RawEvent::Kind::Cancel:
      return touch->phase == TouchPhase::Began;
    case RawEvent::Kind::Move:
      return false;
  }
  return false;
}

void Input::Apply(const RawEvent& event) {
  Touch* touch = FindTouch(event.fingerId);
  switch (event.kind) {
    case RawEvent::Kind::Down:
      // A second Down for a finger that is still tracked changes nothing.
      if (touch) return;
      touches_.push_back(Touch{event.fingerId, event.position, glm::vec2(0.0f), TouchPhase::Began});
      return;
    case RawEvent::Kind::Move:
      if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
      // Several moves in a frame add up: x going 10, 14, 20 gives a delta of 4 + 6 = 10.
      touch->deltaPosition += event.position - touch->position;
      touch->position = event.position;
      // A touch that began this frame stays Began; its movement counts from the next frame.
      if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      if (touch->phase == TouchPhase::Began) touch->deltaPosition = glm::vec2(0.0f);
      return;
    case RawEvent::Kind::Up:
      if (touch) touch->phase = TouchPhase::Ended;
      return;
    case RawEvent::Kind::Cancel:
      if (touch) touch->phase = TouchPhase::Canceled;
      return;
  }
}

void Input::ConsumeTouch(int fingerId) {
  if (!IsConsumed(fingerId)) consumed_.push_back(fingerId);
}

bool Input::IsConsumed(int fingerId) const {
  return std::find(consumed_.begin(), consumed_.end(), fingerId) != consumed_.end();
}

}  // namespace eng
