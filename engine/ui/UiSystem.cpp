/*
 * Routes each frame's keys and touches to interface widgets. A beginning touch is hit-tested,
 * consumed and, when a handler is found, captured under its finger id; later phases follow the
 * capture and not what lies under the finger. A long enough drag can move the capture to an
 * enclosing handler. Captures and the keyboard focus are Weak handles, because a widget can
 * disappear between frames or while another widget's code runs. Keys are dealt with before
 * touches, and are left alone while a widget holds the keyboard focus.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWidget.h"

namespace eng {
namespace {

// The cast goes sideways from Component to the UiWidget interface, so a component that is no
// widget yields null, as does one that takes no touches or is inactive.
UiWidget* HandlerWidget(Component& component) {
  auto* widget = dynamic_cast<UiWidget*>(&component);
  return widget && widget->HandlesTouches() && component.isActiveAndEnabled() ? widget : nullptr;
}

}  // namespace

UiSystem* UiSystem::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<UiSystem>() : nullptr; }

UiSystem::Hit UiSystem::HitTest(glm::vec2 referencePoint) {
  const Screen screen = Canvas::CurrentScreen();
  Component* target = nullptr;
  Component* popupOwner = nullptr;
  // There is no early exit: a later match replaces an earlier one, so the last in walk order wins.
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    canvas->Walk(screen, [&](const Canvas::Visit& visit) {
      if (visit.popup) {
        popupOwner = &visit.component;
      } else if (visit.widget.IsRaycastTarget() && visit.widget.HitTest(referencePoint, visit.context)) {
        target = &visit.component;
      }
    });
  }
  // An open popup is drawn over its canvas and takes the touch wherever it lands.
  if (popupOwner) return {popupOwner, popupOwner};
  if (!target) return {};
  return {target, HandlerAtOrAbove(*target)};
}

Component* UiSystem::HandlerAtOrAbove(Component& target) {
  // The hit component goes first; the loop below would otherwise prefer whichever handler comes
  // first on the same entity.
  if (HandlerWidget(target)) return &target;
  for (Entity* e = &target.entity(); e; e = e->parent()) {
    for (std::size_t i = 0; i < e->componentCount(); ++i) {
      if (HandlerWidget(e->componentAt(i))) return &e->componentAt(i);
    }
    // Checked after the canvas entity's own components, so those can still handle the touch but
    // nothing above them can.
    if (e->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

Component* UiSystem::DragHandlerAbove(const Component& handler) {
  // Starts at the parent, so another handler on the same entity is not considered.
  for (Entity* e = handler.entity().parent(); e; e = e->parent()) {
    for (std::size_t i = 0; i < e->componentCount(); ++i) {
      UiWidget* widget = HandlerWidget(e->componentAt(i));
      if (widget && widget->WantsDrag()) return &e->componentAt(i);
    }
    if (e->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

UiWidget* UiSystem::LiveHandler(const Weak<Component>& handle) {
  Component* component = handle.Get();
  return component ? HandlerWidget(*component) : nullptr;
}

void UiSystem::Deliver(Component& handler, int fingerId, TouchPhase phase, glm::vec2 point) {
  UiWidget* widget = HandlerWidget(handler);
  if (!widget) return;
  // Resolved afresh for each delivery, so the handler gets its rect as the layout stands now, even
  // in the middle of an animation.
  const UiBox rect = UiRect::Resolve(handler.entity(), Canvas::CurrentScreen());
  widget->OnTouch(UiTouch{fingerId, phase, point}, rect);
}

Component* UiSystem::DefaultButton() {
  const Screen screen = Canvas::CurrentScreen();
  Button* chosen = nullptr;
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    canvas->Walk(screen, [&chosen](const Canvas::Visit& visit) {
      auto* panel = dynamic_cast<Panel*>(&visit.component);
      Button* button = panel ? panel->defaultButton.Get() : nullptr;
      // A panel without a shown default button leaves the choice of an earlier panel in place.
      if (button && button->isActiveAndEnabled()) chosen = button;  // later panels are drawn on top
    });
  }
  return chosen;
}

void UiSystem::BeforeUpdate(Engine& engine) {
  Input* input = engine.GetSystem<Input>();
  if (!input) return;
  // Keys typed into a text field are its own: arrows move the caret, Enter finishes the text.
  if (!textInputActive()) {
    Navigate(*input);
    if (input->submitKeyDown()) Submit();
  }
  const Screen screen = Canvas::CurrentScreen();
  // A copy: widgets' handlers may run scene code that touches the input.
  const std::vector<Touch> touches = input->touches();
  for (const Touch& touch : touches) {
    const glm::vec2 point = Canvas::ScreenToReference(screen, touch.position);
    if (touch.phase == TouchPhase::Began) {
      Begin(*input, touch, point);
    } else {
      Continue(touch, point);
    }
  }
}

void UiSystem::Navigate(const Input& input) {
  for (const Input::NavigationKey key : input.navigationKeys()) {
    // The first key that Move turns down ends the loop, and the frame's remaining keys are
    // dropped.
    if (!buttonFocus_.Move(key)) return;
  }
}

void UiSystem::Submit() {
  // The focus was brought up to date after the last frame and by this frame's keys.
  Button* button = buttonFocus_.focused();
  if (!button) button = dynamic_cast<Button*>(DefaultButton());
  if (button) button->Press();
}

void UiSystem::AfterLateUpdate(Engine& /*engine*/) { buttonFocus_.Refresh(); }

void UiSystem::Begin(Input& input, const Touch& touch, glm::vec2 point) {
  // Pointing at the screen again: the keys' focus would only be in the way.
  buttonFocus_.Clear();
  // A finger id can come back for a new touch; dropping any old capture keeps at most one per
  // finger.
  Forget(touch.fingerId);
  const Hit hit = HitTest(point);
  // A touch on empty canvas has a null handler, so it takes the keyboard focus away too.
  LoseFocusUnless(hit.handler);
  if (!hit.target) return;
  input.ConsumeTouch(touch.fingerId);
  // The touch is already consumed but has no capture, so Continue ignores its later phases.
  if (!hit.handler) return;
  // Stored before the delivery, so the capture is in place while the handler's code runs, and a
  // clear made from there removes it too.
  captures_.push_back(Capture{touch.fingerId, Weak<Component>(hit.handler), point, false});
  Deliver(*hit.handler, touch.fingerId, TouchPhase::Began, point);
}

void UiSystem::Continue(const Touch& touch, glm::vec2 point) {
  Capture* capture = FindCapture(touch.fingerId);
  if (!capture) return;
  UiWidget* widget = LiveHandler(capture->handler);
  if (!widget) {
    // Its widget went away (deactivated or destroyed): the touch stays consumed and goes nowhere.
    Forget(touch.fingerId);
    return;
  }
  const bool finished = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  if (!finished && !capture->handedOver && !widget->WantsDrag()) HandOverDrag(*capture, point);
  // Read after a possible hand-over, so the new handler gets this phase. It is a copy because
  // Forget erases the capture it came from.
  const Weak<Component> handler = capture->handler;
  if (finished) Forget(touch.fingerId);
  if (Component* live = handler.Get()) Deliver(*live, touch.fingerId, touch.phase, point);
}

UiSystem::Capture* UiSystem::FindCapture(int fingerId) {
  for (Capture& capture : captures_) {
    if (capture.fingerId == fingerId) return &capture;
  }
  return nullptr;
}

void UiSystem::Forget(int fingerId) {
  captures_.erase(std::remove_if(captures_.begin(), captures_.end(),
                                 [fingerId](const Capture& c) { return c.fingerId == fingerId; }),
                  captures_.end());
}

void UiSystem::HandOverDrag(Capture& capture, glm::vec2 point) {
  // Measured in a straight line from the start, so a finger that wiggles and returns does not
  // count as dragging. From (100, 100) to (100, 130) is 30, past the threshold of 24: the dragger
  // gets Began at (100, 100), then Continue sends it the current phase at (100, 130).
  if (glm::distance(point, capture.start) < kDragThreshold) return;
  Component* current = capture.handler.Get();
  Component* dragger = current ? DragHandlerAbove(*current) : nullptr;
  if (!dragger) return;
  capture.handedOver = true;
  // Taken before the cancel is delivered, since the old handler's code may destroy the dragger;
  // the raw pointer is used again only if this handle still holds.
  Weak<Component> next(dragger);
  Deliver(*current, capture.fingerId, TouchPhase::Canceled, point);
  if (!next) return;
  capture.handler = next;
  // Began carries the original start point, so the distance already travelled is not lost to the
  // dragger.
  Deliver(*dragger, capture.fingerId, TouchPhase::Began, capture.start);
}

void UiSystem::OnSceneUnloaded(Engine& /*engine*/) {
  captures_.clear();
  // The focus is dropped without calling OnFocusLost, unlike in SetFocus and LoseFocusUnless.
  focused_.Reset();
  buttonFocus_.Clear();
}

void UiSystem::SetFocus(Component& widget) {
  Component* previous = focused_.Get();
  if (previous == &widget) return;
  // The new focus is set before the old widget is told, so a ReleaseFocus call from its
  // OnFocusLost no longer matches and leaves the new focus alone.
  focused_.Reset(&widget);
  if (previous) {
    if (auto* old = dynamic_cast<UiWidget*>(previous)) old->OnFocusLost();
  }
}

void UiSystem::ReleaseFocus(const Component& widget) {
  // A widget that no longer holds the focus changes nothing here, and one that does gets no
  // OnFocusLost call.
  if (focused_.Get() == &widget) focused_.Reset();
}

void UiSystem::LoseFocusUnless(const Component* keeper) {
  Component* current = focused_.Get();
  if (!current || current == keeper) return;
  // Cleared first, so textInputActive() is already false while OnFocusLost runs.
  focused_.Reset();
  if (auto* widget = dynamic_cast<UiWidget*>(current)) widget->OnFocusLost();
}

}  // namespace eng
