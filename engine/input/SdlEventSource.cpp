/*
 * Translates SDL events into the engine's input queue, platform calls and window callbacks. Pump
 * drains SDL's queue through Handle, which passes each event to a handler for its device. Mouse
 * and fingers become touches in drawable pixels, with the mouse as finger 0. Keys, d-pad and left
 * stick are remembered as held state and merged by UpdateStick into one deflection, so a handler
 * that changes this state must call it afterwards. One controller is used at a time, shared with
 * the vibrator.
 */
#include "engine/input/SdlEventSource.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlRumbleVibrator.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"

namespace eng {

// Both are needed: the handle reads and closes the pad, while SDL's button, axis and removal
// events name it by instance id.
struct SdlEventSource::Controller {
  SDL_GameController* handle = nullptr;
  SDL_JoystickID instance = -1;
};

namespace {

// Without a Screen service the size of a default Screen is used.
glm::vec2 ScreenSizeOf(const Engine& engine) {
  const Screen* screen = engine.GetService<Screen>();
  const Screen size = screen ? *screen : Screen{};
  return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

// The raw range is uneven: -32768 / 32767 falls just below -1, so it is clamped.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

SdlEventSource::SdlEventSource(Engine& engine)
    : SdlEventSource(engine.GetSystem<Input>(), engine.GetService<Platform>()) {
  // Points and pixels start out equal, a scale of 1, until SetViewSize tells them apart.
  windowPoints_ = drawablePixels_ = ScreenSizeOf(engine);
}

// Either pointer may be null; the handlers check before use, and stick and finger state is still
// kept.
SdlEventSource::SdlEventSource(Input* input, Platform* platform)
    : input_(input),
      platform_(platform),
      rumble_(std::make_shared<SdlRumbleVibrator>()),
      windowPoints_(540.0f, 960.0f),
      drawablePixels_(540.0f, 960.0f) {
  if (platform_) platform_->SetVibrator(rumble_);
}

SdlEventSource::~SdlEventSource() {
  // Input and Platform may already be gone; the vibrator they may still hold forgets the controller.
  rumble_->SetController(nullptr);
  if (controller_) SDL_GameControllerClose(controller_->handle);
  controller_.reset();
  // SDL counts subsystem starts, so this gives back only the start made in OpenFirstController,
  // after the pad is closed.
  if (startedControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEventSource::SetViewSize(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
  // At least 1 per axis, so a window reported as 0 by 0 cannot cause a division by zero in
  // WindowToScreen.
  windowPoints_ = glm::max(glm::vec2(windowPoints), glm::vec2(1.0f));
  drawablePixels_ = glm::max(glm::vec2(drawablePixels), glm::vec2(1.0f));
}

void SdlEventSource::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void SdlEventSource::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (platform_) platform_->Quit();
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key, event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      if (input_) input_->QueueText(event.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      HandleMouseMotion(event.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // In an added event `which` is a device index, as OpenController expects. A second pad is
      // left alone while one is open.
      if (!hasController()) OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // In a removed event `which` is an instance id instead. If the pad in use went away, another
      // one still connected takes over.
      if (controller_ && controller_->instance == event.cdevice.which) {
        CloseController();
        OpenFirstController();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandleControllerButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      HandleControllerAxis(event.caxis);
      break;
    default:
      break;
  }
}

void SdlEventSource::HandleWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (platform_) platform_->SetFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Releases never arrive for buttons and keys held while the window is away.
      ReleaseEverything();
      if (platform_) platform_->SetFocus(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (onWindowResized) onWindowResized();
      break;
    default:
      break;
  }
}

bool SdlEventSource::IsFullscreenToggle(const SDL_KeyboardEvent& event) {
  const SDL_Scancode code = event.keysym.scancode;
  const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
  return code == SDL_SCANCODE_F11 || (enter && (event.keysym.mod & KMOD_ALT) != 0);
}

void SdlEventSource::HandleKey(const SDL_KeyboardEvent& event, bool down) {
  if (IsFullscreenToggle(event)) {
    // Press, repeats and release are all swallowed, but only the first press toggles, so holding
    // the keys does not flip the window back and forth.
    if (down && event.repeat == 0 && onToggleFullscreen) onToggleFullscreen();
    return;  // Alt+Enter is no Enter for buttons or text fields
  }
  const SDL_Scancode code = event.keysym.scancode;
  // This switch sees presses and releases to track what is held; the one below acts on presses
  // only. Scancodes name key positions, so the WASD block steers on other keyboard layouts too.
  switch (code) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      keyHeld_[kLeft] = down;
      break;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      keyHeld_[kRight] = down;
      break;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
      keyHeld_[kUp] = down;
      break;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
      keyHeld_[kDown] = down;
      break;
    default:
      break;
  }
  // Comes before the early return, since a release must also bring the stick back.
  UpdateStick();
  if (!down || !input_) return;
  const bool repeat = event.repeat != 0;
  // Key repeat passes for Backspace and the arrows, so a held key keeps deleting or moving. Back,
  // Enter and Space act once per press. Left and Right serve both the text cursor and the button
  // focus, as it is not known here which one is in use.
  switch (code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      if (!repeat) input_->QueueBackKey();
      break;
    case SDL_SCANCODE_BACKSPACE:
      input_->QueueEditKey(Input::EditKey::Backspace);
      break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      if (repeat) break;
      input_->QueueEditKey(Input::EditKey::Enter);
      input_->QueueSubmitKey();
      break;
    case SDL_SCANCODE_SPACE:
      if (!repeat) input_->QueueSubmitKey();
      break;
    case SDL_SCANCODE_LEFT:
      input_->QueueEditKey(Input::EditKey::Left);
      input_->QueueNavigationKey(Input::NavigationKey::Left);
      break;
    case SDL_SCANCODE_RIGHT:
      input_->QueueEditKey(Input::EditKey::Right);
      input_->QueueNavigationKey(Input::NavigationKey::Right);
      break;
    case SDL_SCANCODE_UP:
      input_->QueueNavigationKey(Input::NavigationKey::Up);
      break;
    case SDL_SCANCODE_DOWN:
      input_->QueueNavigationKey(Input::NavigationKey::Down);
      break;
    default:
      break;
  }
}

// SDL counts window points from the top left, while touches count pixels from the bottom left.
// With 540 by 960 points drawn at 1080 by 1920, the scale is 2 and (100, 200) becomes (200, 1920 -
// 400) = (200, 1520).
glm::vec2 SdlEventSource::WindowToScreen(float x, float y) const {
  const glm::vec2 scale = drawablePixels_ / windowPoints_;
  return {x * scale.x, drawablePixels_.y - y * scale.y};
}

// SDL gives finger positions as fractions of the window, so no point scale is needed: (0.25, 0.25)
// at 1080 by 1920 becomes (270, 1440).
glm::vec2 SdlEventSource::FingerToScreen(float x, float y) const {
  return {x * drawablePixels_.x, (1.0f - y) * drawablePixels_.y};
}

void SdlEventSource::HandleMouseButton(const SDL_MouseButtonEvent& event, bool down) {
  // Touch screens also report their fingers as a mouse; those arrive as fingers.
  if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT || !input_) return;
  // The flag pairs each Down with one Up. A release that comes after ReleaseEverything has already
  // cancelled the touch is dropped.
  if (down && !mouseDown_) {
    mouseDown_ = true;
    input_->QueueTouchDown(0, WindowToScreen(static_cast<float>(event.x), static_cast<float>(event.y)));
  } else if (!down && mouseDown_) {
    mouseDown_ = false;
    input_->QueueTouchUp(0);
  }
}

void SdlEventSource::HandleMouseMotion(const SDL_MouseMotionEvent& event) {
  // Movement without the button held is no touch, so hovering is not queued.
  if (event.which == SDL_TOUCH_MOUSEID || !mouseDown_ || !input_) return;
  input_->QueueTouchMove(0, WindowToScreen(static_cast<float>(event.x), static_cast<float>(event.y)));
}

// Maps SDL's device and finger pair to a small id. With ids 1 and 3 held, a new finger gets 2. An
// unknown finger returns 0 unless `assign` is set.
int SdlEventSource::FingerIdFor(SDL_TouchID touch, SDL_FingerID finger, bool assign) {
  for (const FingerSlot& slot : fingers_) {
    if (slot.touch == touch && slot.finger == finger) return slot.id;
  }
  if (!assign) return 0;
  int id = 1;  // the lowest id no finger holds; 0 is the mouse
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const FingerSlot& s) { return s.id == id; })) ++id;
  fingers_.push_back({touch, finger, id});
  return id;
}

void SdlEventSource::ReleaseFinger(int id) {
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [id](const FingerSlot& s) { return s.id == id; }),
                 fingers_.end());
}

void SdlEventSource::HandleFinger(const SDL_TouchFingerEvent& event) {
  if (!input_) return;
  const glm::vec2 at = FingerToScreen(event.x, event.y);
  // Only a press may take an id. Motion or release of a finger dropped by ReleaseEverything
  // therefore yields 0 and is ignored until that finger is pressed anew.
  const int id = FingerIdFor(event.touchId, event.fingerId, event.type == SDL_FINGERDOWN);
  if (id == 0) return;
  switch (event.type) {
    case SDL_FINGERDOWN:
      input_->QueueTouchDown(id, at);
      break;
    case SDL_FINGERMOTION:
      input_->QueueTouchMove(id, at);
      break;
    default:
      input_->QueueTouchUp(id);
      // The id is free at once, even before Input applies the Up. If a new finger takes it within
      // the same frame, Input holds that Down back until the end has been seen.
      ReleaseFinger(id);
      break;
  }
}

// Queues Cancel rather than Up, so readers can tell an interrupted touch from a lifted finger. Ids
// are queued before the list is cleared.
void SdlEventSource::ReleaseEverything() {
  if (input_) {
    if (mouseDown_) input_->QueueTouchCancel(0);
    for (const FingerSlot& slot : fingers_) input_->QueueTouchCancel(slot.id);
  }
  mouseDown_ = false;
  fingers_.clear();
  std::fill(std::begin(keyHeld_), std::end(keyHeld_), false);
  std::fill(std::begin(padHeld_), std::end(padHeld_), false);
  UpdateStick();
}

void SdlEventSource::HandleControllerButton(const SDL_ControllerButtonEvent& event, bool down) {
  if (!controller_ || event.which != controller_->instance) return;
  // The d-pad does two jobs: each press moves the focus once, and the held state below steers.
  if (down && input_) QueueDpadNavigation(event.button);
  switch (event.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      padHeld_[kLeft] = down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      padHeld_[kRight] = down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      padHeld_[kUp] = down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      padHeld_[kDown] = down;
      break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      if (down && input_) input_->QueueBackKey();
      break;
    case SDL_CONTROLLER_BUTTON_A:
      if (down && input_) input_->QueueSubmitKey();
      break;
    case SDL_CONTROLLER_BUTTON_START:
      if (down && input_) input_->QueuePauseKey();
      break;
    default:
      break;
  }
  UpdateStick();
}

// Uses input_ unchecked; the caller has tested it.
void SdlEventSource::QueueDpadNavigation(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      input_->QueueNavigationKey(Input::NavigationKey::Left);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      input_->QueueNavigationKey(Input::NavigationKey::Right);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      input_->QueueNavigationKey(Input::NavigationKey::Up);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      input_->QueueNavigationKey(Input::NavigationKey::Down);
      break;
    default:
      break;
  }
}

void SdlEventSource::HandleControllerAxis(const SDL_ControllerAxisEvent& event) {
  if (!controller_ || event.which != controller_->instance) return;
  // Each event carries one axis, so the other keeps its last value in padStick_.
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) padStick_.x = AxisValue(event.value);
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) padStick_.y = -AxisValue(event.value);  // SDL's y grows downward
  UpdateStick();
}

// Opposite directions cancel, and a key and the d-pad held the same way count once. Right with up
// gives (1, 1), cut to about (0.71, 0.71).
glm::vec2 SdlEventSource::KeyDeflection() const {
  auto held = [this](Direction d) { return keyHeld_[d] || padHeld_[d] ? 1.0f : 0.0f; };
  glm::vec2 deflection{held(kRight) - held(kLeft), held(kUp) - held(kDown)};
  const float length = glm::length(deflection);
  return length > 1.0f ? deflection / length : deflection;  // diagonals are no faster
}

// The pad's stick wins outside its dead zone; inside it the keys decide. The zone is round, as it
// tests the length and not each axis. If it were 0.2, a push of 0.6 would give (0.6 - 0.2) / 0.8 =
// 0.5 in the same direction. Corners longer than 1 are capped at full strength.
glm::vec2 SdlEventSource::CombineStick(glm::vec2 keyDeflection, glm::vec2 padStick) {
  const float length = glm::length(padStick);
  if (length <= kStickDeadZone) return keyDeflection;
  // Rescaled so the deflection grows from zero at the dead zone's edge.
  const float strength = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  return padStick / length * strength;
}

void SdlEventSource::UpdateStick() {
  const glm::vec2 wanted = CombineStick(KeyDeflection(), padStick_);
  // Only changes are passed on, so a script's stick is not overwritten every frame.
  if (wanted == appliedStick_) return;
  // Holds what was last sent from here, which may differ from Input's stick if something else has
  // set it since.
  appliedStick_ = wanted;
  if (input_) input_->SetStickDeflection(wanted);
}

bool SdlEventSource::hasController() const { return controller_ && controller_->handle; }

void SdlEventSource::OpenFirstController() {
  if (!startedControllers_) {
    // On failure the flag stays false, so a later call tries again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    startedControllers_ = true;
  }
  // Stops at the first pad that opens; one that fails to open is passed over.
  for (int i = 0; i < SDL_NumJoysticks() && !hasController(); ++i) {
    if (SDL_IsGameController(i)) OpenController(i);
  }
}

// Expects no pad to be open, as both callers ensure, because a handle already held would be
// replaced without being closed. The device index can shift as pads come and go, so the instance
// id is stored for matching later events.
void SdlEventSource::OpenController(int deviceIndex) {
  SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
  if (!handle) return;
  controller_ = std::make_shared<Controller>();
  controller_->handle = handle;
  controller_->instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
  rumble_->SetController(handle);
}

void SdlEventSource::CloseController() {
  if (!controller_) return;
  // The vibrator lets go of the handle before it is closed, so it cannot rumble a closed pad.
  rumble_->SetController(nullptr);
  SDL_GameControllerClose(controller_->handle);
  controller_.reset();
  // A pad that is gone sends no releases; without this reset its last push would keep steering.
  // Keyboard keys stay held.
  padStick_ = glm::vec2(0.0f);
  std::fill(std::begin(padHeld_), std::end(padHeld_), false);
  UpdateStick();
}

}  // namespace eng
