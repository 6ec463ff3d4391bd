/*
 * Runs the window renderer without a display and checks the window it opens, the screen size it
 * reports to the engine, the frame it saves and the clipboard. SetUp registers the platform
 * service and then creates the window, so each test begins with an open window but no rendered
 * frame. Size changes pass through the event source and a render before the screen and the camera
 * are examined.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/SdlEventSource.h"
#include "engine/platform/Platform.h"
#include "engine/render/WindowRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace {

using render_test::kOpaqueRed;
using render_test::SolidTexture;

// SDL's dummy video driver opens windows without a display, so the window
// renderer runs here as it would on a desktop, minus the screen.
class WindowRendererTest : public render_test::RenderTest {
 protected:
  // The screen is set to 1 × 1 before the window is created, so a matching size afterwards can
  // only come from the renderer. The hint must also come first, since SDL picks its video driver
  // when the video system starts.
  void SetUp() override {
    RenderTest::SetUp();
    platform = std::make_shared<eng::Platform>();
    engine->SetService<eng::Platform>(platform);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    eng::WindowRenderer::AcceptInvisibleDriversForTests(true);
    *screen = eng::Screen{1, 1};
    std::string error;
    window = eng::WindowRenderer::Create(*engine, error);
    ASSERT_NE(window, nullptr) << error;
  }
  void TearDown() override {
    window.reset();
    eng::WindowRenderer::AcceptInvisibleDriversForTests(false);
    RenderTest::TearDown();
  }
  std::shared_ptr<eng::Platform> platform;
  std::unique_ptr<eng::WindowRenderer> window;
};

TEST_F(WindowRendererTest, OpensAPortraitWindowAndSetsTheScreenToItsDrawableSize) {
  EXPECT_STREQ(SDL_GetWindowTitle(window->window()), "Flail Rise");
  EXPECT_TRUE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_RESIZABLE);
  EXPECT_EQ(window->windowSize(), glm::ivec2(540, 960));
  EXPECT_EQ(screen->width, window->drawableSize().x);
  EXPECT_EQ(screen->height, window->drawableSize().y);
}

TEST_F(WindowRendererTest, ResizeUpdatesTheScreenSoTheWorldKeepsItsHeight) {
  eng::SdlEventSource events(*engine);
  window->AttachEvents(events);
  // The window goes from 540 to 432 pixels wide at the same height. The world must then show less
  // at the sides while its visible height stays 14 units, measured between the bottom and top
  // pixel rows at depth 10.
  SDL_SetWindowSize(window->window(), 432, 960);
  events.Pump();
  window->Render(*engine);
  EXPECT_EQ(screen->width, 432);
  EXPECT_EQ(screen->height, 960);
  const glm::vec3 top = camera->ScreenToWorldPoint({0, 960, 10});
  const glm::vec3 bottom = camera->ScreenToWorldPoint({0, 0, 10});
  EXPECT_FLOAT_EQ(top.z - bottom.z, 14.0f);
}

TEST_F(WindowRendererTest, ScreenshotReadsTheFrameBack) {
  testing_support::TempDir dir;
  std::string error;
  // Nothing has been rendered yet, so there is no frame to save and the call must report failure.
  EXPECT_FALSE(window->SaveScreenshot(dir.File("early.png"), error));

  AddSprite("red", SolidTexture("red", 100, 100, kOpaqueRed), {0, 0, 0});
  window->Render(*engine);
  ASSERT_TRUE(window->SaveScreenshot(dir.File("shot.png"), error)) << error;
  const testing_support::PngFile shot = testing_support::PngFile::Read(dir.File("shot.png"));
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.width, screen->width);
  EXPECT_EQ(shot.height, screen->height);
  EXPECT_EQ(shot.At(shot.width / 2, shot.height / 2), kOpaqueRed);

  // A frame exists by now, so this failure comes from the folder alone: saving does not create
  // missing directories.
  EXPECT_FALSE(window->SaveScreenshot(dir.File("missing/shot.png"), error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

TEST_F(WindowRendererTest, SharingCopiesToTheClipboard) {
  platform->Share("height 120 m");
  // SDL hands over an allocated copy of the text, which the caller must release with SDL_free.
  char* text = SDL_GetClipboardText();
  EXPECT_STREQ(text, "height 120 m");
  SDL_free(text);
}

}  // namespace
