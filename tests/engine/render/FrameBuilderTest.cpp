/*
 * Checks which draws end up in a frame and in what order. Most tests put labelled markers in the
 * scene, build a frame and compare the labels; the culling table at the end calls the visibility
 * test directly on hand-made items. The builder and the frame live as long as the fixture, so
 * repeated builds in a test reuse both, and each result must replace the one before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FrameBuilder.h"
#include "engine/render/ScreenCulling.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using render_test::Labels;
using render_test::MarkerDrawable;
using render_test::RenderTest;

class FrameBuilderTest : public RenderTest {
 protected:
  MarkerDrawable& AddMarker(const std::string& label, int order) {
    return scene().CreateEntity(label).AddComponent<MarkerDrawable>(label, order);
  }
  // Draws whatever the scene holds at this moment into the shared frame, so a test can change
  // markers between calls and compare.
  std::vector<std::string> Build() {
    builder.Build(*engine, *screen, frame);
    return Labels(frame);
  }
  eng::FrameBuilder builder;
  eng::DrawList frame;
};

TEST_F(FrameBuilderTest, WorldDrawsBySortingOrderKeepingSceneOrderForTies) {
  AddMarker("a", 2);
  AddMarker("b", 0);
  AddMarker("c", 2);
  AddMarker("d", -1);
  AddMarker("e", 0);
  // Order -1 gives d, order 0 gives b and e, order 2 gives a and c. A sort that is not stable
  // could swap the members of a pair.
  EXPECT_EQ(Build(), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
  EXPECT_EQ(Build(), (std::vector<std::string>{"d", "b", "e", "a", "c"})) << "a second frame is the same";
}

TEST_F(FrameBuilderTest, OverlaysFollowTheWholeWorldInTheirOwnOrder) {
  // Both overlays have lower orders than the world markers, so one sort over everything would put
  // them first. Order counts within each group: popup at -20 comes before hud at -10.
  MarkerDrawable& hud = AddMarker("hud", -10);
  hud.drawsWorld = false;
  hud.drawsOverlay = true;
  MarkerDrawable& popup = AddMarker("popup", -20);
  popup.drawsWorld = false;
  popup.drawsOverlay = true;
  AddMarker("ground", 0);
  AddMarker("ball", 5);
  EXPECT_EQ(Build(), (std::vector<std::string>{"ground", "ball", "popup", "hud"}));
}

TEST_F(FrameBuilderTest, SkipsInactiveEntitiesAndDisabledComponents) {
  AddMarker("shown", 0);
  AddMarker("disabled", 0).SetEnabled(false);
  AddMarker("hidden", 0).entity().SetActive(false);
  eng::Entity& parent = scene().CreateEntity("parent");
  AddMarker("child", 0).entity().SetParent(&parent);
  // The child's own entity stays active; its parent alone keeps it out of the frame.
  parent.SetActive(false);
  EXPECT_EQ(Build(), (std::vector<std::string>{"shown"}));
}

// The builder keeps a list of what draws instead of walking every entity; whatever order the draws started or
// stopped in, ties come out in scene order, the persistent scene's first.
TEST_F(FrameBuilderTest, DrawsThatStopAndStartAgainKeepSceneOrderAndDestroyedOnesGo) {
  MarkerDrawable& a = AddMarker("a", 0);
  MarkerDrawable& b = AddMarker("b", 0);
  MarkerDrawable& c = AddMarker("c", 0);
  MarkerDrawable& d = AddMarker("d", 0);
  EXPECT_EQ(Build(), (std::vector<std::string>{"a", "b", "c", "d"}));
  a.SetEnabled(false);
  c.entity().SetActive(false);
  EXPECT_EQ(Build(), (std::vector<std::string>{"b", "d"}));
  // Restarted in the order c, a. Adding them at the end of a list would give b, d, c, a, so the
  // scene order has to be restored.
  c.entity().SetActive(true);
  a.SetEnabled(true);
  EXPECT_EQ(Build(), (std::vector<std::string>{"a", "b", "c", "d"}));
  b.entity().Destroy();
  // Runs a frame between the request to destroy and the next build, so that b is gone by then.
  Step();
  EXPECT_EQ(Build(), (std::vector<std::string>{"a", "c", "d"}));
  // Created last of the four, yet it now leads the ties because the persistent scene comes first.
  engine->scenes().DontDestroyOnLoad(d.entity());
  EXPECT_EQ(Build(), (std::vector<std::string>{"d", "a", "c"}));
  // Scene order settles ties alone: a lower sorting order goes ahead even of the persistent scene.
  AddMarker("late", -1);
  EXPECT_EQ(Build(), (std::vector<std::string>{"late", "d", "a", "c"}));
}

TEST_F(FrameBuilderTest, BackgroundComesFromTheMainCameraAndNoCameraDrawsNoWorld) {
  camera->backgroundColor = eng::Color::FromHex(0x203040FFu);
  AddMarker("world", 0);
  MarkerDrawable& hud = AddMarker("hud", 0);
  hud.drawsWorld = false;
  hud.drawsOverlay = true;
  EXPECT_EQ(Build(), (std::vector<std::string>{"world", "hud"}));
  EXPECT_EQ(frame.background, camera->backgroundColor);

  // No other camera is running, so the world marker drops out while the overlay, which needs no
  // camera, stays. The reused frame must not keep the earlier background.
  camera->SetEnabled(false);
  EXPECT_EQ(Build(), (std::vector<std::string>{"hud"}));
  EXPECT_EQ(frame.background, eng::Color::Black());
}

TEST_F(FrameBuilderTest, DropsDrawsThatMissTheScreen) {
  AddMarker("inside", 0).center = {270.0f, 480.0f};
  AddMarker("left", 0).center = {-3.0f, 480.0f};        // 4 px wide: ends at -1
  AddMarker("straddles", 0).center = {541.0f, 480.0f};  // reaches 539
  // Draw positions count y downwards from the top, unlike the camera's screen points, so 963 lies
  // past the bottom edge at 960.
  AddMarker("below", 0).center = {270.0f, 963.0f};
  EXPECT_EQ(Build(), (std::vector<std::string>{"inside", "straddles"}));
}

TEST_F(FrameBuilderTest, CullsSpritesFarFromTheCamera) {
  auto texture = render_test::SolidTexture("t", 10, 10, render_test::kOpaqueRed);
  AddSprite("near", texture, {0.0f, 0.0f, 0.0f});
  // The camera starts above z 0 and sees 7 units to either side, which leaves z 50 far outside.
  AddSprite("far", texture, {0.0f, 0.0f, 50.0f});
  builder.Build(*engine, *screen, frame);
  ASSERT_EQ(frame.size(), 1u);
  cameraEntity->transform().SetPosition({0.0f, 10.0f, 50.0f});
  builder.Build(*engine, *screen, frame);
  ASSERT_EQ(frame.size(), 1u);
  // The sprite now under the camera sits at mid-height, which shows that the one left is the far
  // sprite and not the near one.
  EXPECT_NEAR(frame.items()[0].center.y, 480.0f, 1e-3f);
}

eng::DrawItem Quad(glm::vec2 center, glm::vec2 size, float degrees = 0.0f) {
  eng::DrawItem item;
  item.center = center;
  item.size = size;
  item.rotationDegrees = degrees;
  return item;
}

// Leaves centre and size at their defaults, so visibility has to come from the points themselves.
eng::DrawItem Mesh(std::vector<glm::vec2> points) {
  eng::DrawItem item;
  item.kind = eng::DrawItem::Kind::Triangles;
  for (glm::vec2 p : points) item.vertices.push_back({p, {0, 0}, eng::Color::White()});
  return item;
}

TEST(ScreenCullingTest, KeepsExactlyTheDrawsThatCanTouchThe540By960Screen) {
  eng::DrawItem faded = Quad({100, 100}, {10, 10});
  faded.color.a = 0.0f;
  eng::DrawItem clippedAway = Quad({100, 100}, {10, 10});
  // The quad spans 95 to 105 on both axes and this clip starts at 200, so they share nothing even
  // though both are on screen.
  clippedAway.clip = {200, 200, 50, 50};
  eng::DrawItem clippedIn = Quad({100, 100}, {10, 10});
  // Cuts off the last pixel of the 95 to 105 span; a partly clipped draw still counts as visible.
  clippedIn.clip = {0, 0, 104, 104};
  eng::DrawItem text;
  text.kind = eng::DrawItem::Kind::Text;
  text.text = "overflowing";
  text.center = {-500, -500};
  // Keeps the position of the text above, so the missing characters are the only difference
  // between the two rows.
  eng::DrawItem emptyText = text;
  emptyText.text.clear();

  struct Case {
    const char* what;
    eng::DrawItem item;
    bool visible;
  };
  // Edges are exclusive: a 20 pixel quad at y -9 reaches 1 and stays, at -10 it reaches 0 and
  // goes. Rotation changes the reach: the square turned 45 degrees extends 14.1 from its centre,
  // from -8 to about 6.1. The 100 by 4 bar at x -40 reaches 10 when flat, but -38 when upright.
  // Meshes go by their points and need at least three.
  const Case cases[] = {
      {"inside", Quad({270, 480}, {20, 20}), true},
      {"past the right edge", Quad({551, 480}, {20, 20}), false},
      {"overlapping the top edge", Quad({270, -9}, {20, 20}), true},
      {"touching the top edge only", Quad({270, -10}, {20, 20}), false},
      {"square turned 45 degrees pokes a corner in", Quad({-8, 100}, {20, 20}, 45.0f), true},
      {"the same square unturned, a little further out", Quad({-11, 100}, {20, 20}), false},
      {"bar turned upright beyond the left edge", Quad({-40, 480}, {100, 4}, 90.0f), false},
      {"the same bar lying flat reaches in", Quad({-40, 480}, {100, 4}, 0.0f), true},
      {"zero size", Quad({270, 480}, {0, 20}), false},
      {"transparent", faded, false},
      {"clipped away", clippedAway, false},
      {"inside its clip", clippedIn, true},
      {"mesh on screen", Mesh({{10, 10}, {30, 10}, {10, 30}}), true},
      {"mesh off screen", Mesh({{-30, 10}, {-10, 10}, {-30, 30}}), false},
      {"mesh with too few points", Mesh({{10, 10}, {30, 10}}), false},
      {"text is never culled by position", text, true},
      {"empty text", emptyText, false},
  };
  const eng::Screen screen{540, 960};
  for (const Case& c : cases) EXPECT_EQ(eng::ScreenCulling::IsVisible(c.item, screen), c.visible) << c.what;
}

}  // namespace
