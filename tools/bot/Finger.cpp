#include "tools/bot/Finger.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <iterator>

#include "engine/input/Input.h"

namespace bot {
namespace {

constexpr int kFingerId = 0;
// The touch scheme moves the pivot 0.75 units a second per pixel a frame of drag.
constexpr float kUnitsPerPixel = 0.75f;
constexpr float kEdge = 24.0f;
constexpr float kLandingBack = 0.35f;  // of the screen's shorter side, behind the middle

}  // namespace

Finger::Finger(int screenWidth, int screenHeight, bool landsAgainstTravel)
    : size_(static_cast<float>(screenWidth), static_cast<float>(screenHeight)),
      landsAgainstTravel_(landsAgainstTravel),
      at_(Middle()) {}

// Where the finger comes down: the middle, or one of a few places beside it when a widget took the last touch.
glm::vec2 Finger::Middle() const {
  static constexpr glm::vec2 kPlaces[] = {{0.5f, 0.35f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.65f}};
  return size_ * kPlaces[landings_ % std::size(kPlaces)];
}

// Each lift drops the drag the flail had taken up, so a finger that comes down with the whole screen ahead of it
// lifts half as often.
glm::vec2 Finger::Landing(glm::vec2 velocity) const {
  const glm::vec2 middle = Middle();
  const float speed = glm::length(velocity);
  if (!landsAgainstTravel_ || speed <= 0.0f) return middle;
  const glm::vec2 behind = middle - velocity / speed * (kLandingBack * std::min(size_.x, size_.y));
  const glm::vec2 margin(2.0f * kEdge);
  return glm::clamp(behind, margin, size_ - margin);
}

bool Finger::NearEdge(glm::vec2 p) const {
  return p.x < kEdge || p.y < kEdge || p.x > size_.x - kEdge || p.y > size_.y - kEdge;
}

void Finger::Hold(eng::Input& input) {
  if (down_) return;
  input.QueueTouchDown(kFingerId, at_);
  down_ = true;
}

void Finger::Steer(eng::Input& input, glm::vec2 velocity) {
  if (!down_) {
    at_ = Landing(velocity);
    Hold(input);
    return;
  }
  const glm::vec2 next = at_ + velocity / kUnitsPerPixel;
  // A touch that came down on a widget belongs to the interface and steers nothing; a player lifts and tries
  // beside it.
  if (input.IsConsumed(kFingerId)) {
    ++landings_;
    Lift(input);
    return;
  }
  if (NearEdge(next)) {
    Lift(input);
    return;
  }
  at_ = next;
  input.QueueTouchMove(kFingerId, at_);
}

void Finger::Lift(eng::Input& input) {
  if (!down_) return;
  input.QueueTouchUp(kFingerId);
  down_ = false;
}

}  // namespace bot
