#pragma once

#include <SDL.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

class Engine;
class Input;
class Platform;
class SdlRumbleVibrator;

// Turns SDL's events into the game's input and platform signals: the left mouse
// button is finger 0, touch-screen fingers are 1, 2, …; Escape and the Android
// Back key are Back; Enter, Space and a pad's A submit, its B is Back and its
// Start pauses; arrows, WASD, the d-pad and the left stick steer, and each
// press of an arrow or the d-pad also moves the interface's focus; typed
// text and editing keys go to text fields; focus, quit and window resizes are
// passed on. Must not outlive the Input and Platform it feeds.
class SdlEventSource {
 public:
  static constexpr float kStickDeadZone = 0.2f;

  // Feeds the engine's Input system and Platform service (either may be absent).
  explicit SdlEventSource(Engine& engine);
  SdlEventSource(Input* input, Platform* platform);
  SdlEventSource(const SdlEventSource&) = delete;
  SdlEventSource& operator=(const SdlEventSource&) = delete;
  ~SdlEventSource();

  // Takes every pending SDL event; call once a frame before the engine ticks.
  void Pump();
  // The effect of one event.
  void Handle(const SDL_Event& event);

  // The window's size in points and its drawable size in pixels (they differ on
  // high-density screens): mouse and finger positions are scaled from one to the other.
  void SetViewSize(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);
  // Runs when the window changed size (the window renderer refreshes the Screen here).
  std::function<void()> onWindowResized;
  // Runs on F11 and Alt+Enter.
  std::function<void()> onToggleFullscreen;

  // The stick the game sees: the gamepad's left stick (−1..1, y up) past its
  // dead zone wins over the keys' deflection.
  static glm::vec2 CombineStick(glm::vec2 keyDeflection, glm::vec2 padStick);

  // Opens the first game controller present, starting SDL's controller support.
  void OpenFirstController();
  bool hasController() const;

 private:
  enum Direction { kLeft, kRight, kUp, kDown, kDirectionCount };
  struct Controller;
  struct FingerSlot {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int id;
  };

  void HandleWindow(const SDL_WindowEvent& event);
  static bool IsFullscreenToggle(const SDL_KeyboardEvent& event);
  void HandleKey(const SDL_KeyboardEvent& event, bool down);
  void HandleMouseButton(const SDL_MouseButtonEvent& event, bool down);
  void HandleMouseMotion(const SDL_MouseMotionEvent& event);
  void HandleFinger(const SDL_TouchFingerEvent& event);
  void HandleControllerButton(const SDL_ControllerButtonEvent& event, bool down);
  void QueueDpadNavigation(Uint8 button);
  void HandleControllerAxis(const SDL_ControllerAxisEvent& event);
  void OpenController(int deviceIndex);
  void CloseController();
  void ReleaseEverything();
  void UpdateStick();
  glm::vec2 KeyDeflection() const;
  glm::vec2 WindowToScreen(float x, float y) const;
  glm::vec2 FingerToScreen(float x, float y) const;
  int FingerIdFor(SDL_TouchID touch, SDL_FingerID finger, bool assign);
  void ReleaseFinger(int id);

  Input* input_;
  Platform* platform_;
  // The platform's vibrator while this source lives: it rumbles the open controller.
  std::shared_ptr<SdlRumbleVibrator> rumble_;
  glm::vec2 windowPoints_;
  glm::vec2 drawablePixels_;
  bool mouseDown_ = false;
  std::vector<FingerSlot> fingers_;
  bool keyHeld_[kDirectionCount] = {};
  bool padHeld_[kDirectionCount] = {};
  glm::vec2 padStick_{0.0f};
  glm::vec2 appliedStick_{0.0f};
  // The open controller, if any.
  std::shared_ptr<Controller> controller_;
  bool startedControllers_ = false;
};

}  // namespace eng
