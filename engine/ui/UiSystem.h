#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/LifeToken.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/ButtonFocus.h"

namespace eng {

class Button;
class UiWidget;

// Hands touches to the interface, once a frame right after Input has applied
// them. A touch that begins on a widget is consumed, so the game does not
// steer with it too, and the widget that took it gets every later phase of it.
// The arrow keys and a pad's d-pad move a focus between the front panel's
// buttons (see ButtonFocus); Enter, Space and a pad's A press the focused
// button, else the default one. A touch hides the focus again.
class UiSystem : public EngineSystem {
 public:
  static UiSystem* Find();

  // What a touch beginning at a reference point would reach: the widget drawn
  // there (null over empty canvas) and the touch handler at or above it (null
  // when the widget only blocks).
  struct Hit {
    Component* target = nullptr;
    Component* handler = nullptr;
  };
  static Hit HitTest(glm::vec2 referencePoint);

  void BeforeUpdate(Engine& engine) override;
  // The frame's panels have changed by now: the button focus follows them before the frame is drawn.
  void AfterLateUpdate(Engine& engine) override;

  // The default button of the topmost shown panel that has one shown (null when none).
  static Component* DefaultButton();
  void OnSceneUnloaded(Engine& engine) override;

  // The button the arrow keys or the d-pad have moved to, drawn with a ring; null until they are used.
  Button* focusedButton() const { return buttonFocus_.focused(); }

  // The widget with the keyboard focus (a text field); the previous one is told it lost it.
  void SetFocus(Component& widget);
  void ReleaseFocus(const Component& widget);
  Component* focused() const { return focused_.Get(); }
  // True while a text field is being edited: backends show the on-screen keyboard.
  bool textInputActive() const { return focused_.Get() != nullptr; }

  // How far (reference pixels) a touch travels before a scroll view takes it from a button inside it.
  static constexpr float kDragThreshold = 24.0f;

 private:
  struct Capture {
    int fingerId;
    Weak<Component> handler;
    glm::vec2 start;
    bool handedOver;
  };
  void Navigate(const Input& input);
  void Submit();
  void Begin(Input& input, const Touch& touch, glm::vec2 point);
  void Continue(const Touch& touch, glm::vec2 point);
  void HandOverDrag(Capture& capture, glm::vec2 point);
  Capture* FindCapture(int fingerId);
  void Forget(int fingerId);
  void LoseFocusUnless(const Component* keeper);
  static UiWidget* LiveHandler(const Weak<Component>& handle);
  static Component* HandlerAtOrAbove(Component& target);
  static Component* DragHandlerAbove(const Component& handler);
  static void Deliver(Component& handler, int fingerId, TouchPhase phase, glm::vec2 point);

  std::vector<Capture> captures_;
  Weak<Component> focused_;
  ButtonFocus buttonFocus_;
};

}  // namespace eng
