/*
 * Feeds SDL key events through the event source into a running level 2 and checks where they end
 * up: steering the flail during play, or moving the button focus on the pause panel. Feed handles
 * one event and then steps frames, so a key stays down across later calls until its release is
 * fed. Results are read from the player's position, the focused button and the manager's current
 * panel.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Entity.h"
#include "engine/input/SdlEventSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/scenes/LevelSceneFixture.h"
#include "tests/support/SdlEvents.h"

namespace {

using testing_support::Key;

// The level scene played from the keyboard: the events go through the event source as SDL sends them.
class LevelSceneKeysTest : public testing_support::LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    OpenLevel(2);
    Step(40);
    source = std::make_unique<eng::SdlEventSource>(*engine);
  }
  void TearDown() override {
    // The source was built on the engine, so it goes before the base class takes the engine down.
    source.reset();
    LevelSceneTest::TearDown();
  }
  void Feed(const SDL_Event& event, int frames = 1) {
    source->Handle(event);
    Step(frames);
  }
  std::string Focused() const {
    // Having no focused button gives an empty name, which the tests use as "nothing focused".
    const eng::Button* button = eng::UiSystem::Find()->focusedButton();
    return button ? button->entity().name() : "";
  }
  glm::vec3 PivotPosition() {
    eng::Component* player = engine->FindActiveComponent("UserControl_Levels");
    return player ? player->entity().transform().position() : glm::vec3(0.0f);
  }

  std::unique_ptr<eng::SdlEventSource> source;
};

// The gameplay panel shows a pause button, but no panel is in front: the arrows steer the flail and
// leave the interface alone.
TEST_F(LevelSceneKeysTest, ArrowsSteerInPlayAndMoveTheFocusOnThePausePanel) {
  Feed(Key(true, SDL_SCANCODE_RETURN));
  Feed(Key(false, SDL_SCANCODE_RETURN), 30);
  ASSERT_EQ(Manager().currentPanel, 2) << "Enter pressed the start button";

  const glm::vec3 before = PivotPosition();
  // Left is held for 20 frames, since steering moves the pivot gradually.
  Feed(Key(true, SDL_SCANCODE_LEFT), 20);
  Feed(Key(false, SDL_SCANCODE_LEFT));
  EXPECT_LT(PivotPosition().x, before.x - 0.5f) << "Left steered the pivot";
  EXPECT_EQ(Focused(), "") << "the pause button of the play interface takes no focus";
  EXPECT_EQ(Manager().currentPanel, 2);

  Feed(Key(true, SDL_SCANCODE_ESCAPE));
  ASSERT_EQ(Manager().currentPanel, 6);
  Feed(Key(true, SDL_SCANCODE_DOWN));
  EXPECT_EQ(Focused(), "resumeButton") << "the first arrow shows the pause panel's default";
  // No release was fed since the previous Down, so the focus must move while the key is still
  // held.
  Feed(Key(true, SDL_SCANCODE_DOWN, true));
  EXPECT_EQ(Focused(), "replayButton");
  Feed(Key(false, SDL_SCANCODE_DOWN));
  Feed(Key(true, SDL_SCANCODE_UP));
  Feed(Key(false, SDL_SCANCODE_UP));
  EXPECT_EQ(Focused(), "resumeButton");
  Feed(Key(true, SDL_SCANCODE_SPACE), 30);
  EXPECT_EQ(Manager().currentPanel, 2) << "Space pressed the focused resume button";
  EXPECT_EQ(Focused(), "") << "back in play, the focus is gone";
}

}  // namespace
