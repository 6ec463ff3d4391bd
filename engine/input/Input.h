#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse) in screen pixels, origin bottom left; the delta is the
// movement since the previous frame.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// Input as the game reads it each frame. Device backends and the script player
// queue raw events; they take effect at the start of the next frame.
class Input final : public EngineSystem {
 public:
  static Input* Get();

  void QueueTouchDown(int fingerId, glm::vec2 screenPosition);
  void QueueTouchMove(int fingerId, glm::vec2 screenPosition);
  void QueueTouchUp(int fingerId);
  void QueueTouchCancel(int fingerId);
  void QueueBackKey() { backQueued_ = true; }
  // Enter, Space or a pad's A: presses the default button of the panel on top.
  void QueueSubmitKey() { submitQueued_ = true; }
  // A pad's Start: pauses play.
  void QueuePauseKey() { pauseQueued_ = true; }
  // Arrow keys and a pad's d-pad, each press (and key repeat) once: they move the interface's focus
  // between a panel's buttons. Held keys steer through the stick deflection as well.
  enum class NavigationKey { Up, Down, Left, Right };
  void QueueNavigationKey(NavigationKey key) { navigationQueued_.push_back(key); }
  // Deflection of the steering stick from keys, a gamepad or a script, −1..1 per axis.
  void SetStickDeflection(glm::vec2 deflection);
  glm::vec2 stickDeflection() const { return stick_; }

  // Typed text (UTF-8) and editing keys for text fields, for one frame.
  enum class EditKey { Backspace, Enter, Left, Right };
  void QueueText(const std::string& utf8) { textQueued_ += utf8; }
  void QueueEditKey(EditKey key) { editKeysQueued_.push_back(key); }
  const std::string& typedText() const { return typed_; }
  const std::vector<EditKey>& editKeys() const { return editKeys_; }
  // The navigation presses of this frame, in the order they came.
  const std::vector<NavigationKey>& navigationKeys() const { return navigation_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  // True in the one frame after the Back key was pressed.
  bool backKeyDown() const { return backDown_; }
  bool submitKeyDown() const { return submitDown_; }
  bool pauseKeyDown() const { return pauseDown_; }

  // A widget that handles a touch takes it for the rest of its life, so it does
  // not also steer the game.
  void ConsumeTouch(int fingerId);
  bool IsConsumed(int fingerId) const;

  void BeforeUpdate(Engine& engine) override;

 private:
  struct RawEvent {
    enum class Kind { Down, Move, Up, Cancel } kind;
    int fingerId;
    glm::vec2 position;
  };
  Touch* FindTouch(int fingerId);
  void ApplyQueuedEvents();
  bool WouldHidePhase(const RawEvent& event);
  void Apply(const RawEvent& event);

  std::vector<RawEvent> queued_;
  std::vector<Touch> touches_;
  std::vector<int> consumed_;
  glm::vec2 stick_{0.0f};
  std::string textQueued_;
  std::string typed_;
  std::vector<EditKey> editKeysQueued_;
  std::vector<EditKey> editKeys_;
  std::vector<NavigationKey> navigationQueued_;
  std::vector<NavigationKey> navigation_;
  bool backQueued_ = false;
  bool backDown_ = false;
  bool submitQueued_ = false;
  bool submitDown_ = false;
  bool pauseQueued_ = false;
  bool pauseDown_ = false;
};

}  // namespace eng
