/*
 * Drives the desktop window from opening to reopening and checks what it leaves in the preference
 * store. The store is registered with the engine before a window is created and outlives each
 * window, so calling Open twice in one test stands for two starts of the game. Key and window
 * events are handed to an SdlEventSource that the window has been attached to.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/SdlEventSource.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/WindowPlacement.h"
#include "engine/render/WindowRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// The event starts zeroed, so only the type, scancode and modifiers are set; a test that depends
// on another field must fill it in.
SDL_Event Key(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  return e;
}

// The desktop window under SDL's dummy video driver, whose one display is 1024 × 768.
class WindowRendererDesktopTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    eng::WindowRenderer::AcceptInvisibleDriversForTests(true);
    prefs = eng::PreferenceStore::OpenInMemory();
    engine->SetService<eng::PreferenceStore>(prefs);
  }
  // The window goes before the base fixture is torn down, because it was created from that
  // fixture's engine. The driver switch is static and would otherwise stay on for later tests.
  void TearDown() override {
    window.reset();
    eng::WindowRenderer::AcceptInvisibleDriversForTests(false);
    RenderTest::TearDown();
  }
  // The old window is destroyed before the new one is created, so two never exist together. The
  // assertion leaves only this helper, not the calling test.
  void Open() {
    window.reset();
    std::string error;
    window = eng::WindowRenderer::CreateForDesktop(*engine, error);
    ASSERT_NE(window, nullptr) << error;
  }

  std::shared_ptr<eng::PreferenceStore> prefs;
  std::unique_ptr<eng::WindowRenderer> window;
};

TEST_F(WindowRendererDesktopTest, TheFirstStartFitsThePortraitWindowToTheDisplay) {
  Open();
  EXPECT_EQ(window->windowSize(), eng::WindowPlacement::FitPortrait({1024, 768}));
  EXPECT_FALSE(window->fullscreen());
}

TEST_F(WindowRendererDesktopTest, F11AndAltEnterToggleDesktopFullscreenAndPlainEnterDoesNot) {
  Open();
  eng::SdlEventSource events(*engine);
  window->AttachEvents(events);
  struct Case {
    const char* name;
    SDL_Event key;
    bool fullscreenAfter;
  };
  // The cases build on each other and must keep their order: plain Enter expects true because
  // Alt+Enter has just turned fullscreen on and Enter must not change it.
  const Case cases[] = {
      {"F11", Key(SDL_SCANCODE_F11), true},
      {"F11 again", Key(SDL_SCANCODE_F11), false},
      {"Alt+Enter", Key(SDL_SCANCODE_RETURN, KMOD_LALT), true},
      {"Enter", Key(SDL_SCANCODE_RETURN), true},
      {"Alt+keypad Enter", Key(SDL_SCANCODE_KP_ENTER, KMOD_RALT), false},
  };
  for (const Case& c : cases) {
    events.Handle(c.key);
    EXPECT_EQ(window->fullscreen(), c.fullscreenAfter) << c.name;
    EXPECT_EQ(prefs->GetInt("windowFullscreen"), c.fullscreenAfter ? 1 : 0) << c.name;
  }
}

TEST_F(WindowRendererDesktopTest, SizeAndFullscreenAreRestoredOnTheNextStart) {
  Open();
  SDL_SetWindowSize(window->window(), 360, 640);
  eng::SdlEventSource events(*engine);
  window->AttachEvents(events);
  // The event carries no size, as its data fields stay zero; the stored 360 × 640 therefore has to
  // come from the window itself.
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  events.Handle(resized);
  EXPECT_EQ(prefs->GetInt("windowWidth"), 360);
  EXPECT_EQ(prefs->GetInt("windowHeight"), 640);

  Open();
  EXPECT_EQ(window->windowSize(), glm::ivec2(360, 640)) << "the remembered size";
  window->SetFullscreen(true);
  window->SetFullscreen(false);
  EXPECT_EQ(window->windowSize(), glm::ivec2(360, 640)) << "back from fullscreen at the windowed size";

  window->SetFullscreen(true);
  Open();
  EXPECT_TRUE(window->fullscreen()) << "the remembered fullscreen";
  EXPECT_EQ(prefs->GetInt("windowWidth"), 360) << "fullscreen keeps the windowed size";
}

// What the game gets: drivers that show nothing are refused with one reason, whoever chose them.
TEST_F(WindowRendererDesktopTest, DriversThatShowNothingAreRefusedOutsideTests) {
  // SetUp allowed these drivers, so the permission is withdrawn first. No window may be open here,
  // or the video system would still count as started in the last check.
  eng::WindowRenderer::AcceptInvisibleDriversForTests(false);
  for (const char* driver : {"dummy", "offscreen"}) {
    SCOPED_TRACE(driver);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    std::string error;
    window = eng::WindowRenderer::CreateForDesktop(*engine, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(error, std::string("cannot open a window: SDL_VIDEODRIVER asks for SDL's \"") + driver +
                         "\" video driver, which shows nothing");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the refused start of the video system is undone";
  }
}

}  // namespace
