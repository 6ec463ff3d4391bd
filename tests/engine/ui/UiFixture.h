/*
 * Gives the UI tests a running engine with one canvas, helpers that act as a finger, and a way to
 * place widgets and collect what they draw. A touch helper converts a canvas point to screen
 * pixels, queues it on Input and runs a frame, so its effect can be checked as soon as it returns.
 * Draw only reads the current state and runs no frame. Derived fixtures must call UiTest::SetUp
 * before they create widgets, since it sets the canvas that root uses.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

// Compares x and y separately, so the tolerance is per axis and not a distance. It is inline
// because several test sources include this header.
inline ::testing::AssertionResult Near2(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec2(tolerance)))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance
                                       << " of (" << expected.x << ", " << expected.y << ")";
}

// An engine with Input and UiSystem in the order the game runs them, the
// headless 540 × 960 screen and one canvas. Touches are given in canvas
// reference pixels (y up) and each helper runs the frame that applies them.
class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    screen = std::make_shared<eng::Screen>();
    // The service and the member share one Screen, so a test that assigns to *screen changes what
    // the engine sees too.
    engine->SetService<eng::Screen>(screen);
    // Input is added ahead of UiSystem, so that a queued touch is taken in before the widgets look
    // at it in the same frame.
    input = &engine->AddSystem(std::make_unique<eng::Input>());
    ui = &engine->AddSystem(std::make_unique<eng::UiSystem>());
    canvas = &eng::UiFactory::CreateCanvas(scene(), "Canvas");
  }

  eng::Entity& root() { return canvas->entity(); }

  glm::vec2 ScreenPoint(glm::vec2 reference) const { return eng::Canvas::ReferenceToScreen(*screen, reference); }
  void Down(glm::vec2 reference, int finger = 0) {
    input->QueueTouchDown(finger, ScreenPoint(reference));
    Step();
  }
  void Move(glm::vec2 reference, int finger = 0) {
    input->QueueTouchMove(finger, ScreenPoint(reference));
    Step();
  }
  void Up(int finger = 0) {
    input->QueueTouchUp(finger);
    Step();
  }
  // Takes two frames, as the press and the release are applied separately.
  void Tap(glm::vec2 reference, int finger = 0) {
    Down(reference, finger);
    Up(finger);
  }

  eng::DrawList Draw() const {
    eng::DrawList list;
    for (eng::Canvas* live : eng::Canvas::ActiveCanvases()) live->DrawOverlay(list, *screen);
    return list;
  }

  // Places a widget's entity centred at a reference point.
  template <class W>
  W& At(W& widget, glm::vec2 center, glm::vec2 size) {
    eng::UiRect& rect = eng::UiRect::Of(widget);
    // With anchors and pivot at the parent's lower left corner, the position is the widget's own
    // lower left corner: centre (540, 960) and size (600, 400) give (240, 760). The centre
    // therefore counts from the parent's corner, which matches canvas pixels when the parent
    // starts at (0, 0).
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = center - size * 0.5f;
    rect.sizeDelta = size;
    return widget;
  }

  std::shared_ptr<eng::Screen> screen;
  eng::Input* input = nullptr;
  eng::UiSystem* ui = nullptr;
  eng::Canvas* canvas = nullptr;
};

}  // namespace ui_test
