/*
 * Checks the camera's mapping between world and screen, and which camera counts as the main one.
 * The fixture supplies the engine, screen and first camera; tests change these in place and ask
 * again, so answers have to follow the current state. The expected numbers rest on a 540 by 960
 * screen that shows 14 world units of height.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GlmExpect.h"

namespace {

using render_test::RenderTest;
using testing_support::VecNear;

class CameraTest : public RenderTest {};

TEST_F(CameraTest, MapsWorldToScreenWithOriginBottomLeft) {
  // 14 world units over 960 pixels; the camera looks at the middle of the screen.
  const float unitsPerPixel = 14.0f / 960.0f;
  EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), unitsPerPixel);
  // World x maps to screen x and world z to screen y. The third value is the depth below the
  // camera: height 0 gives 10, and height 3 in the next check gives 7.
  EXPECT_TRUE(VecNear(camera->WorldToScreenPoint({0, 0, 0}), {270, 480, 10}));
  // The top right corner: 270 pixels are 3.9375 units, half the visible width, and 7 units are
  // half the visible height.
  EXPECT_TRUE(VecNear(camera->WorldToScreenPoint({270 * unitsPerPixel, 3, 7}), {540, 960, 7}, 1e-3f));
  // One unit is about 68.6 pixels, so this point lands near (201.4, 411.4), left of and below the
  // middle.
  EXPECT_TRUE(
      VecNear(camera->WorldToScreenPoint({-1, 0, -1}), {270 - 1 / unitsPerPixel, 480 - 1 / unitsPerPixel, 10}, 1e-3f));
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
  struct Case {
    glm::vec3 cameraAt;
    eng::Screen size;
    float orthographicSize;
    glm::vec3 world;
  };
  // Position, screen shape and zoom vary together, and the points have different heights. The
  // depth in the screen point is what lets the way back recover world y: in the second row, 20 - 4
  // = 16 going out and 20 - 16 = 4 coming back.
  const Case cases[] = {
      {{0, 10, 0}, {540, 960}, 7.0f, {1.5f, 0.0f, -2.25f}},
      {{3, 20, -40}, {1080, 1920}, 7.0f, {-2.0f, 4.0f, -35.0f}},
      {{-1, 5, 2}, {960, 540}, 3.5f, {0.25f, -1.0f, 2.5f}},
      {{0, 10, 100}, {432, 960}, 9.0f, {4.0f, 0.0f, 97.0f}},
  };
  for (const Case& c : cases) {
    cameraEntity->transform().SetPosition(c.cameraAt);
    *screen = c.size;
    camera->orthographicSize = c.orthographicSize;
    const glm::vec3 onScreen = camera->WorldToScreenPoint(c.world);
    EXPECT_TRUE(VecNear(camera->ScreenToWorldPoint(onScreen), c.world, 1e-3f)) << c.size.width << "x" << c.size.height;
  }
}

TEST_F(CameraTest, NarrowerScreenShowsLessWidthButTheSameHeight) {
  // Both corners use the same depth, so the difference is purely the visible width and height. The
  // pixel size is read again on each call, which picks up the screen set just before.
  auto visibleExtent = [this] {
    const glm::vec3 lowLeft = camera->ScreenToWorldPoint({0, 0, 10});
    const glm::vec3 highRight = camera->ScreenToWorldPoint({camera->pixelWidth(), camera->pixelHeight(), 10});
    return glm::vec2(highRight.x - lowLeft.x, highRight.z - lowLeft.z);
  };
  const glm::vec2 portrait = visibleExtent();
  *screen = eng::Screen{432, 960};
  const glm::vec2 narrow = visibleExtent();
  *screen = eng::Screen{1080, 1920};
  const glm::vec2 sharper = visibleExtent();

  EXPECT_FLOAT_EQ(portrait.y, 14.0f);
  EXPECT_FLOAT_EQ(narrow.y, 14.0f);
  EXPECT_LT(narrow.x, portrait.x);
  // The height stays fixed and the width follows the aspect ratio: 6.3 units here, against 7.875
  // on the 540 pixel wide screen.
  EXPECT_FLOAT_EQ(narrow.x, 14.0f * 432.0f / 960.0f);
  EXPECT_FLOAT_EQ(sharper.x, portrait.x);  // more pixels, same view
}

TEST_F(CameraTest, WithoutScreenServiceUsesTheDefaultScreen) {
  // Registering null takes the screen away, so the camera must fall back on its own default size.
  engine->SetService<eng::Screen>(nullptr);
  EXPECT_FLOAT_EQ(camera->pixelWidth(), 540.0f);
  EXPECT_FLOAT_EQ(camera->pixelHeight(), 960.0f);
}

TEST_F(CameraTest, MainIsTheFirstRunningCameraInSceneOrder) {
  eng::Entity& second = scene().CreateEntity("second");
  auto& secondCamera = second.AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(), camera);

  camera->SetEnabled(false);
  EXPECT_EQ(eng::Camera::main(), &secondCamera);

  camera->SetEnabled(true);
  // The component is enabled again here, so the inactive entity alone has to rule it out.
  cameraEntity->SetActive(false);
  EXPECT_EQ(eng::Camera::main(), &secondCamera);

  second.SetActive(false);
  // With no running camera the result is null, which callers have to handle.
  EXPECT_EQ(eng::Camera::main(), nullptr);
}

TEST_F(CameraTest, PersistentSceneCameraComesFirst) {
  eng::Entity& kept = scene().CreateEntity("kept");
  auto& keptCamera = kept.AddComponent<eng::Camera>();
  // Created after the fixture's camera, so it would lose on scene order; moving to the persistent
  // scene puts it ahead.
  engine->scenes().DontDestroyOnLoad(kept);
  EXPECT_EQ(eng::Camera::main(), &keptCamera);
}

TEST_F(CameraTest, ClassNamesAreOfferedForLookups) {
  EXPECT_EQ(camera->ClassName(), "Camera");
  eng::SpriteRenderer& sprite = scene().CreateEntity("s").AddComponent<eng::SpriteRenderer>();
  EXPECT_EQ(sprite.ClassName(), "SpriteRenderer");
  EXPECT_EQ(engine->FindActiveComponent("SpriteRenderer"), &sprite);
}

}  // namespace
