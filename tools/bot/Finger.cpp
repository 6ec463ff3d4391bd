#include "tools/bot/Finger.h"

#include "engine/input/Input.h"

namespace bot {
namespace {

constexpr int kFingerId = 0;
// The touch scheme moves the pivot 0.75 units a second per pixel a frame of drag.
constexpr float kUnitsPerPixel = 0.75f;
constexpr float kEdge = 24.0f;

}  // namespace

Finger::Finger(int screenWidth, int screenHeight)
    : size_(static_cast<float>(screenWidth), static_cast<float>(screenHeight)), at_(Middle()) {}

glm::vec2 Finger::Middle() const { return size_ * glm::vec2(0.5f, 0.35f); }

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
    at_ = Middle();
    Hold(input);
    return;
  }
  const glm::vec2 next = at_ + velocity / kUnitsPerPixel;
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
