/*
 * Feeds hand-made SDL events to SdlEventSource and checks what comes out in Input and Platform.
 * The helpers build single events; Feed handles a list of them and steps the engine once, so the
 * events of one list fall in the same frame. Touches, the back key, typed text and edit keys are
 * read as the state of that frame, while held buttons, fingers and keys carry over from one Feed
 * to the next. Further tests cover the real SDL queue and a source that has neither Input nor
 * Platform.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/SdlEvents.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SdlEventSource.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineFixture.h"

namespace {

using eng::SdlEventSource;
using eng::TouchPhase;

// `which` names the mouse: SDL_TOUCH_MOUSEID there marks an event that SDL made up from a finger,
// and 0 stands for an ordinary mouse.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y running down, unlike
// the mouse, which is in window points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

using testing_support::Key;

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlEventSourceTest : public testing_support::EngineTest {
 protected:
  // Input and Platform are in the engine before the source is built from it.
  void SetUp() override {
    EngineTest::SetUp();
    input = &engine->AddSystem(std::make_unique<eng::Input>());
    platform = std::make_shared<eng::Platform>();
    engine->SetService<eng::Platform>(platform);
    source = std::make_unique<SdlEventSource>(*engine);
  }
  // The source was built from the engine, so it goes before the base class takes the engine down.
  void TearDown() override {
    source.reset();
    EngineTest::TearDown();
  }
  void Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) source->Handle(e);
    Step();
  }
  // Gives null when no touch has this id. A touch that ended or was cancelled is still found in
  // the frame in which that happened.
  const eng::Touch* TouchOf(int fingerId) const {
    for (const eng::Touch& t : input->touches()) {
      if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
  }

  eng::Input* input = nullptr;
  std::shared_ptr<eng::Platform> platform;
  std::unique_ptr<SdlEventSource> source;
};

TEST_F(SdlEventSourceTest, LeftMouseButtonIsFingerZeroInBottomLeftDrawablePixels) {
  source->SetViewSize({270, 480}, {540, 960});  // a high-density screen: two pixels a point
  Feed({MouseMotion(10, 10), MouseButton(true, 100, 40)});
  ASSERT_EQ(input->touchCount(), 1) << "motion before the press is no touch";
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began);
  // Points are doubled to pixels and y is turned to run upwards: (100, 40) becomes (200, 80) from
  // the top, which is 880 from the bottom.
  EXPECT_EQ(TouchOf(0)->position, glm::vec2(200, 960 - 80));

  Feed({MouseMotion(110, 30)});
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(TouchOf(0)->position, glm::vec2(220, 960 - 60));

  // The right button's press at (0, 0) neither starts a touch nor disturbs the left button's,
  // which ends with its own release.
  Feed({MouseButton(true, 0, 0, SDL_BUTTON_RIGHT), MouseButton(false, 110, 30)});
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
  // The ended touch is gone one step later, and motion with no button held starts no new one.
  Feed({MouseMotion(50, 50)});
  EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(SdlEventSourceTest, FingersGetIdsFromOneAndMouseEchoesOfThemAreIgnored) {
  source->SetViewSize({270, 480}, {540, 960});
  // The mouse press lies where the first finger does, at 0.5 * 270 = 135 and 0.25 * 480 = 120, as
  // SDL's echo of it would. Counted, it would show up as a third touch with id 0.
  Feed({Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f), MouseButton(true, 135, 120, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 1002, 0.0f, 1.0f)});
  ASSERT_EQ(input->touchCount(), 2);
  // 0.5 * 540 = 270 across, and a quarter of 960 from the top is 720 from the bottom.
  EXPECT_EQ(TouchOf(1)->position, glm::vec2(270, 720));
  EXPECT_EQ(TouchOf(2)->position, glm::vec2(0, 0));
  EXPECT_EQ(TouchOf(0), nullptr);

  Feed({Finger(SDL_FINGERMOTION, 1002, 0.1f, 1.0f), Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f)});
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Ended);
  EXPECT_EQ(TouchOf(2)->phase, TouchPhase::Moved);
  EXPECT_NEAR(TouchOf(2)->position.x, 54.0f, 1e-3f);

  // Finger 1001 was lifted in the Feed before, so its id is free for 1003, while 1002 keeps id 2.
  // Finger 999 was never put down.
  Feed({Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 999, 0.5f, 0.5f)});
  EXPECT_NE(TouchOf(1), nullptr) << "the freed id 1 is given again";
  EXPECT_EQ(TouchOf(1)->position, glm::vec2(270, 480));
  EXPECT_EQ(input->touchCount(), 2) << "motion of an unknown finger is dropped";
}

TEST_F(SdlEventSourceTest, EscapeAndAndroidBackAreTheBackKeyOncePerPress) {
  struct Case {
    SDL_Event event;
    bool back;
  };
  // Only the press itself counts: the repeat of a held Escape, its release and other keys leave
  // the back key up.
  const Case cases[] = {
      {Key(true, SDL_SCANCODE_ESCAPE), true},        {Key(true, SDL_SCANCODE_AC_BACK), true},
      {Key(true, SDL_SCANCODE_ESCAPE, true), false}, {Key(false, SDL_SCANCODE_ESCAPE), false},
      {Key(true, SDL_SCANCODE_SPACE), false},
  };
  for (const Case& c : cases) {
    Feed({c.event});
    EXPECT_EQ(input->backKeyDown(), c.back) << c.event.key.keysym.scancode;
  }
}

// The keys build on each other from step to step: right alone is (1, 0), and with W it is (1, 1)
// brought to length 1. A then cancels right and leaves W's (0, 1), and once right and W are let
// go, A with down points to the lower left.
TEST_F(SdlEventSourceTest, HeldArrowsAndWasdSteerTheStick) {
  Feed({Key(true, SDL_SCANCODE_RIGHT)});
  EXPECT_EQ(input->stickDeflection(), glm::vec2(1, 0));
  Feed({Key(true, SDL_SCANCODE_W)});
  EXPECT_NEAR(input->stickDeflection().x, 0.7071f, 1e-3f) << "diagonals are no faster";
  EXPECT_NEAR(input->stickDeflection().y, 0.7071f, 1e-3f);
  Feed({Key(true, SDL_SCANCODE_A)});
  EXPECT_EQ(input->stickDeflection(), glm::vec2(0, 1)) << "left and right cancel";
  Feed({Key(false, SDL_SCANCODE_RIGHT), Key(false, SDL_SCANCODE_W), Key(true, SDL_SCANCODE_DOWN)});
  EXPECT_EQ(input->stickDeflection(), glm::vec2(-1, -1) / std::sqrt(2.0f));
  Feed({Key(false, SDL_SCANCODE_A), Key(false, SDL_SCANCODE_DOWN)});
  EXPECT_EQ(input->stickDeflection(), glm::vec2(0, 0));
}

// Only a change in the steering keys may write the stick. Were it written on each event, the mouse
// motion or the space key would reset it to zero here.
TEST_F(SdlEventSourceTest, OtherEventsLeaveAStickSetElsewhereAlone) {
  input->SetStickDeflection({0.5f, -0.5f});  // e.g. by a script
  Feed({MouseMotion(1, 1), Key(true, SDL_SCANCODE_SPACE), Key(false, SDL_SCANCODE_SPACE)});
  EXPECT_EQ(input->stickDeflection(), glm::vec2(0.5f, -0.5f));
}

TEST_F(SdlEventSourceTest, GamepadStickPastItsDeadZoneOverridesTheKeys) {
  struct Case {
    glm::vec2 keys, pad, expected;
  };
  // The expected values fit a dead zone of 0.2, with the rest stretched to the full range: 0.6
  // gives (0.6 - 0.2) / 0.8 = 0.5. The pad at (0.15, 0.1) is about 0.18 long, so the keys win, and
  // (0.8, 0.8) is about 1.13 long and is cut to 1.
  const Case cases[] = {
      {{1, 0}, {0, 0}, {1, 0}},
      {{1, 0}, {0.15f, 0.1f}, {1, 0}},  // inside the dead zone
      {{1, 0}, {0, 0.6f}, {0, 0.5f}},   // halfway between the zone's edge and full
      {{0, 0}, {-1, 0}, {-1, 0}},
      {{0, 0}, {0.8f, 0.8f}, {0.7071f, 0.7071f}},  // a corner is clamped to full deflection
  };
  for (const Case& c : cases) {
    const glm::vec2 got = SdlEventSource::CombineStick(c.keys, c.pad);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.pad.x << "," << c.pad.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.pad.x << "," << c.pad.y;
  }
}

TEST_F(SdlEventSourceTest, TypedTextAndEditingKeysReachTextFields) {
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::strcpy(typed.text.text, "hé");
  Feed({typed, Key(true, SDL_SCANCODE_BACKSPACE), Key(true, SDL_SCANCODE_BACKSPACE, true), Key(true, SDL_SCANCODE_LEFT),
        Key(true, SDL_SCANCODE_RIGHT), Key(true, SDL_SCANCODE_RETURN), Key(true, SDL_SCANCODE_KP_ENTER, true)});
  using K = eng::Input::EditKey;
  EXPECT_EQ(input->typedText(), "hé");
  // Backspace repeats while held, so it is listed twice. Enter does not: the repeated keypad Enter
  // adds nothing after the Return press.
  EXPECT_EQ(input->editKeys(), (std::vector<K>{K::Backspace, K::Backspace, K::Left, K::Right, K::Enter}));
  // Releases are no edit keys, and those of the frame before have been dropped.
  Feed({Key(false, SDL_SCANCODE_LEFT), Key(false, SDL_SCANCODE_RIGHT)});
  EXPECT_TRUE(input->editKeys().empty());
}

TEST_F(SdlEventSourceTest, FocusLossReachesThePlatformAndLetsGoOfEverythingHeld) {
  Feed({MouseButton(true, 10, 10), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), Key(true, SDL_SCANCODE_UP)});
  ASSERT_EQ(input->touchCount(), 2);
  Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(platform->HasFocus());
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Canceled);
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Canceled);
  // No release of the up key was fed: losing the focus alone lets go of it, as its release may go
  // to another window.
  EXPECT_EQ(input->stickDeflection(), glm::vec2(0));

  Feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED), MouseButton(false, 10, 10)});
  EXPECT_TRUE(platform->HasFocus());
  // Both changes are kept in order, so a loss and a return between two looks are not missed.
  EXPECT_EQ(platform->TakeFocusChanges(), (std::vector<bool>{false, true}));
  EXPECT_EQ(input->touchCount(), 0) << "the release of a cancelled press is no new touch";
}

TEST_F(SdlEventSourceTest, QuitAndResizeArePassedOn) {
  int resized = 0;
  source->onWindowResized = [&resized] { ++resized; };
  // Only the size change calls the callback; moving the window does not.
  Feed({Window(SDL_WINDOWEVENT_SIZE_CHANGED), Window(SDL_WINDOWEVENT_MOVED)});
  EXPECT_EQ(resized, 1);
  EXPECT_FALSE(platform->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed({quit});
  EXPECT_TRUE(platform->QuitRequested());
}

TEST_F(SdlEventSourceTest, PumpTakesEventsQueuedInSdl) {
  // The queue needs SDL's event subsystem, which the other tests do without because they call
  // Handle directly.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_Event back = Key(true, SDL_SCANCODE_ESCAPE);
  SDL_Event press = MouseButton(true, 270, 480);
  SDL_PushEvent(&back);
  SDL_PushEvent(&press);
  source->Pump();
  Step();
  EXPECT_TRUE(input->backKeyDown());
  ASSERT_NE(TouchOf(0), nullptr);
  EXPECT_EQ(TouchOf(0)->position, glm::vec2(270, 480));
  // The queue is empty now, so the back key is down for one frame only, although no release came.
  source->Pump();
  Step();
  EXPECT_FALSE(input->backKeyDown());
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(SdlEventSourceTest, WorksWithoutInputOrPlatform) {
  // With both pointers null, each event has to be dropped at the point where it would reach Input
  // or Platform.
  SdlEventSource bare(nullptr, nullptr);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  for (const SDL_Event& e : {MouseButton(true, 1, 1), Key(true, SDL_SCANCODE_UP), quit,
                             Window(SDL_WINDOWEVENT_FOCUS_LOST), Finger(SDL_FINGERDOWN, 1, 0, 0)}) {
    bare.Handle(e);
  }
  EXPECT_FALSE(bare.hasController());
}

}  // namespace
