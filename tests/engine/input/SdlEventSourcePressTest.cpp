#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/SdlEventSource.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

SDL_Event MouseButton(bool down, glm::vec2 windowPoint) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<Sint32>(windowPoint.x);
  e.button.y = static_cast<Sint32>(windowPoint.y);
  return e;
}

// A button in the middle of the canvas, pressed as SDL events arrive through the event source.
class SdlEventSourcePressTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    source = std::make_unique<eng::SdlEventSource>(*engine);
    eng::Button& button = eng::UiFactory::CreateButton(root(), "play", "play", [this] { clicks.push_back("play"); });
    At(button, {540, 960}, {400, 200});
  }
  void TearDown() override {
    source.reset();
    UiTest::TearDown();
  }
  void Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) source->Handle(e);
    Step();
  }

  std::unique_ptr<eng::SdlEventSource> source;
  std::vector<std::string> clicks;
};

TEST_F(SdlEventSourcePressTest, AClickWhosePressAndReleaseArriveInOneFramePressesTheButton) {
  const glm::vec2 centre{270, 480};  // the middle of the 540 × 960 window
  Feed({MouseButton(true, centre), MouseButton(false, centre)});
  Step(2);
  EXPECT_EQ(clicks, std::vector<std::string>{"play"});

  clicks.clear();
  for (int i = 0; i < 3; ++i) {
    source->Handle(MouseButton(true, centre));
    source->Handle(MouseButton(false, centre));
  }
  Step(8);
  EXPECT_EQ(clicks.size(), 3u) << "three quick clicks in one frame";

  clicks.clear();
  Feed({MouseButton(true, {10, 10}), MouseButton(false, {10, 10})});
  Step(2);
  EXPECT_TRUE(clicks.empty()) << "a quick click beside the button";
}

}  // namespace
