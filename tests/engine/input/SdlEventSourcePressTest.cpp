/*
 * Feeds hand-built SDL events to eng::SdlEventSource and checks what comes out at the far end:
 * button clicks, UI focus, stick deflection and keys that are down for one frame. Events go in
 * through Handle, and the next Step() lets the input and the UI act on them. Buttons append their
 * names to clicks, which tests clear between stages. One fixture sets up two stacked panels for
 * mouse and keyboard, and a second builds on it with a virtual controller.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/SdlEventSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextInput.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/SdlEvents.h"

namespace {

SDL_Event MouseButton(bool down, glm::vec2 windowPoint) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<Sint32>(windowPoint.x);
  e.button.y = static_cast<Sint32>(windowPoint.y);
  return e;
}

using testing_support::Key;

// Two panels, each with a button; the second is drawn over the first. Presses
// arrive as SDL events through the event source.
class SdlEventSourcePressTest : public ui_test::UiTest {
 protected:
  // The source is built on the engine, so the base SetUp runs first. The upper panel is made
  // second, which puts it on top.
  void SetUp() override {
    UiTest::SetUp();
    source = std::make_unique<eng::SdlEventSource>(*engine);
    lower = &MakePanel("lowerPanel", "play", {540, 960});
    upper = &MakePanel("upperPanel", "resume", {540, 400});
  }
  // The source was given a reference to the engine, so it goes before the base fixture is torn
  // down.
  void TearDown() override {
    source.reset();
    UiTest::TearDown();
  }
  // Each panel fills the 1080 × 1920 layout, so the upper one covers the lower one's button as
  // well. The click handler captures buttonName by value, because it runs long after this call's
  // reference argument is gone.
  eng::Panel& MakePanel(const std::string& name, const std::string& buttonName, glm::vec2 buttonAt) {
    eng::Panel& panel = eng::UiFactory::CreatePanel(root(), name, {0, 0, 0, 0.5f});
    At(panel, {540, 960}, {1080, 1920});
    eng::Button& button = eng::UiFactory::CreateButton(panel.entity(), buttonName, buttonName,
                                                       [this, buttonName] { clicks.push_back(buttonName); });
    At(button, buttonAt, {400, 200});
    panel.defaultButton = &button;
    return panel;
  }
  // Handles all the events before the single Step, so they fall within one frame.
  void Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) source->Handle(e);
    Step();
  }

  std::unique_ptr<eng::SdlEventSource> source;
  eng::Panel* lower = nullptr;
  eng::Panel* upper = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(SdlEventSourcePressTest, AClickWhosePressAndReleaseArriveInOneFramePressesTheButton) {
  upper->entity().SetActive(false);
  // The layout is twice the window's size, so this point is (540, 960) in layout units, the centre
  // of the "play" button. The upper panel is hidden above because it would lie over it.
  const glm::vec2 centre{270, 480};  // the middle of the 540 × 960 window
  Feed({MouseButton(true, centre), MouseButton(false, centre)});
  // Feed's own Step shows only the press; the release comes a frame later.
  Step(2);
  EXPECT_EQ(clicks, std::vector<std::string>{"play"});

  clicks.clear();
  for (int i = 0; i < 3; ++i) {
    source->Handle(MouseButton(true, centre));
    source->Handle(MouseButton(false, centre));
  }
  // Three presses and three releases take a frame each, six in all, so eight steps leave two to
  // spare.
  Step(8);
  EXPECT_EQ(clicks.size(), 3u) << "three quick clicks in one frame";

  clicks.clear();
  // Window x 10 is layout x 20, far left of the button, which spans 340 to 740.
  Feed({MouseButton(true, {10, 10}), MouseButton(false, {10, 10})});
  Step(2);
  EXPECT_TRUE(clicks.empty()) << "a quick click beside the button";
}

TEST_F(SdlEventSourcePressTest, EnterAndSpacePressTheDefaultButtonOfThePanelOnTop) {
  struct Case {
    const char* name;
    SDL_Event event;
    std::vector<std::string> expected;
  };
  // Only a fresh key down presses the button, so holding Space does not press it again and again.
  const std::vector<Case> cases = {
      {"Enter", Key(true, SDL_SCANCODE_RETURN), {"resume"}},
      {"keypad Enter", Key(true, SDL_SCANCODE_KP_ENTER), {"resume"}},
      {"Space", Key(true, SDL_SCANCODE_SPACE), {"resume"}},
      {"a held key's repeat", Key(true, SDL_SCANCODE_SPACE, true), {}},
      {"a release", Key(false, SDL_SCANCODE_RETURN), {}},
      {"another key", Key(true, SDL_SCANCODE_B), {}},
  };
  for (const Case& c : cases) {
    clicks.clear();
    Feed({c.event});
    Step();
    EXPECT_EQ(clicks, c.expected) << c.name;
  }
}

TEST_F(SdlEventSourcePressTest, HiddenPanelsAndHiddenDefaultsAreSkipped) {
  upper->entity().SetActive(false);
  Feed({Key(true, SDL_SCANCODE_RETURN)});
  EXPECT_EQ(clicks, std::vector<std::string>{"play"}) << "the upper panel is hidden";

  clicks.clear();
  upper->entity().SetActive(true);
  // The panel itself is showing again, but without a visible default it is passed over and the
  // lower panel's button is used.
  upper->defaultButton->entity().SetActive(false);
  Feed({Key(true, SDL_SCANCODE_RETURN)});
  EXPECT_EQ(clicks, std::vector<std::string>{"play"}) << "the upper panel's default is hidden";

  clicks.clear();
  // Unlike a hidden default, this one is still found by DefaultButton(); the press just has no
  // effect on it.
  lower->defaultButton->interactable = false;
  Feed({Key(true, SDL_SCANCODE_RETURN)});
  EXPECT_TRUE(clicks.empty()) << "a button that is not interactable is not pressed";
  EXPECT_EQ(eng::UiSystem::DefaultButton(), lower->defaultButton.Get());
}

TEST_F(SdlEventSourcePressTest, EnterInATextFieldPressesNoButton) {
  eng::TextInput& field = eng::UiFactory::CreateTextInput(upper->entity(), "name");
  // Focus on the field is what makes the difference: without it, either key would press "resume".
  ui->SetFocus(field);
  Feed({Key(true, SDL_SCANCODE_RETURN), Key(true, SDL_SCANCODE_SPACE)});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(SdlEventSourcePressTest, ArrowKeysMoveTheFocusWhileTheyAlsoSteerAndEnterPressesTheFocusedButton) {
  eng::Button& menu =
      eng::UiFactory::CreateButton(upper->entity(), "menu", "menu", [this] { clicks.push_back("menu"); });
  // Layout y grows upward, so "menu" at 200 lies below "resume" at 400 and is where Down should
  // lead.
  At(menu, {540, 200}, {400, 200});
  Feed({Key(true, SDL_SCANCODE_DOWN)});
  EXPECT_EQ(ui->focusedButton(), upper->defaultButton.Get()) << "the first press shows the focus on the default";
  EXPECT_EQ(input->stickDeflection(), glm::vec2(0, -1)) << "held, the arrow steers too";
  // A repeat moves the focus, although a repeat of Space or Enter does not press a button.
  Feed({Key(true, SDL_SCANCODE_DOWN, true)});
  EXPECT_EQ(ui->focusedButton(), &menu) << "a held key's repeat moves on";
  // The focused button wins over the panel's default, or this Enter would add "resume". The
  // arrow's release in the same frame brings the stick back to zero.
  Feed({Key(false, SDL_SCANCODE_DOWN), Key(true, SDL_SCANCODE_RETURN)});
  EXPECT_EQ(clicks, std::vector<std::string>{"menu"});
  EXPECT_EQ(input->stickDeflection(), glm::vec2(0, 0));
  // W steers up, and "resume" lies above, so the focus would move there if this key counted as an
  // arrow.
  Feed({Key(true, SDL_SCANCODE_W)});
  EXPECT_EQ(ui->focusedButton(), &menu) << "WASD steer but leave the focus alone";
}

// A virtual game controller, as SDL offers for tests; its button events are fed as SDL sends them.
class SdlEventSourcePadTest : public SdlEventSourcePressTest {
 protected:
  // The order matters: SDL's controller subsystem must be running before a device is attached, and
  // the device must exist before the source looks for one to open. Attaching gives a device index,
  // while controller events carry an instance id, so both are kept.
  void SetUp() override {
    SdlEventSourcePressTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    source->OpenFirstController();
    ASSERT_TRUE(source->hasController());
    instance = SDL_JoystickGetDeviceInstanceID(device);
  }
  // The source that opened the controller goes before the device is detached and the subsystem
  // shut down. The base TearDown resets the source again, which does nothing on an empty pointer.
  void TearDown() override {
    source.reset();
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SdlEventSourcePressTest::TearDown();
  }
  SDL_Event PadButton(bool down, SDL_GameControllerButton button) const {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = instance;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
  }
  SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) const {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = instance;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
  }

  int device = -1;
  SDL_JoystickID instance = -1;
};

TEST_F(SdlEventSourcePadTest, APressesBIsBackAndStartPauses) {
  Feed({PadButton(true, SDL_CONTROLLER_BUTTON_A)});
  EXPECT_EQ(clicks, std::vector<std::string>{"resume"});
  EXPECT_FALSE(input->backKeyDown());
  // Letting go of A and pressing B share a frame, so the click count shows that neither of them
  // pressed a button.
  Feed({PadButton(false, SDL_CONTROLLER_BUTTON_A), PadButton(true, SDL_CONTROLLER_BUTTON_B)});
  EXPECT_EQ(clicks.size(), 1u) << "a release presses nothing";
  EXPECT_TRUE(input->backKeyDown());
  EXPECT_FALSE(input->pauseKeyDown());
  Feed({PadButton(true, SDL_CONTROLLER_BUTTON_START)});
  EXPECT_TRUE(input->pauseKeyDown());
  EXPECT_FALSE(input->backKeyDown());
  EXPECT_FALSE(input->submitKeyDown());
  Step();
  EXPECT_FALSE(input->pauseKeyDown()) << "for one frame";
}

TEST_F(SdlEventSourcePadTest, TheDpadMovesTheFocusAndAPressesTheFocusedButton) {
  eng::Button& menu =
      eng::UiFactory::CreateButton(upper->entity(), "menu", "menu", [this] { clicks.push_back("menu"); });
  At(menu, {540, 200}, {400, 200});
  Feed({PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
  // The first press only showed the focus on the default. Pad button events have no repeat flag,
  // so a second step needs a release and a new press.
  Feed({PadButton(false, SDL_CONTROLLER_BUTTON_DPAD_DOWN), PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
  EXPECT_EQ(ui->focusedButton(), &menu);
  Feed({PadButton(false, SDL_CONTROLLER_BUTTON_DPAD_DOWN), PadButton(true, SDL_CONTROLLER_BUTTON_A)});
  EXPECT_EQ(clicks, std::vector<std::string>{"menu"});
  Feed({PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767)});
  EXPECT_EQ(ui->focusedButton(), &menu) << "the stick steers only";
}

TEST_F(SdlEventSourcePadTest, TheDpadAndTheLeftStickSteer) {
  Feed({PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
  EXPECT_EQ(input->stickDeflection(), glm::vec2(-1, 0));
  Feed({PadButton(false, SDL_CONTROLLER_BUTTON_DPAD_LEFT), PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_UP)});
  EXPECT_EQ(input->stickDeflection(), glm::vec2(0, 1));
  // The d-pad is released in the same frame, so its upward 1 cannot mix with the stick's value. Up
  // on the d-pad gave +1, so a stick pushed fully down, 32767 in SDL, must come out near -1 with
  // its sign turned round.
  Feed({PadButton(false, SDL_CONTROLLER_BUTTON_DPAD_UP), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767)});
  EXPECT_NEAR(input->stickDeflection().y, -1.0f, 1e-3f) << "SDL's stick y grows downward";
  Feed({PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0)});
  EXPECT_EQ(input->stickDeflection(), glm::vec2(0, 0));
}

}  // namespace
