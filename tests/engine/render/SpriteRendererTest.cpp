/*
 * Draws single SpriteRenderers into a DrawList and checks the item that comes out: its place,
 * size, turn, flips, colour and texture. World x and z map to the screen, with the world origin at
 * its middle, (270, 480), and expected pixels are world units times kPixelsPerUnit. Tests change a
 * renderer between draws, and each DrawOne call starts a new list, so an item shows the renderer
 * as it is at that moment.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using render_test::RenderTest;
using render_test::SolidTexture;

// About 68.57 pixels a unit: the height of the screen shows 14 world units.
constexpr float kPixelsPerUnit = 960.0f / 14.0f;  // the fixture's camera on its 540 × 960 screen

class SpriteRendererTest : public RenderTest {
 protected:
  // Uses EXPECT because ASSERT can only stand in functions that return nothing. An empty list
  // therefore gives a default item, as front() needs at least one.
  eng::DrawItem DrawOne(const eng::SpriteRenderer& renderer) {
    eng::DrawList list;
    renderer.DrawWorld(list, *camera, *screen);
    EXPECT_EQ(list.items().size(), 1u);
    return list.items().empty() ? eng::DrawItem{} : list.items().front();
  }
  // At AddSprite's default 100 pixels per unit this is 1 unit wide and 0.5 high, the base of the
  // sizes expected below.
  eng::TextureRef texture = SolidTexture("block", 100, 50, render_test::kOpaqueRed);
};

TEST_F(SpriteRendererTest, PlacesTheSpriteQuadAtItsWorldPositionInTopLeftPixels) {
  eng::SpriteRenderer& renderer = AddSprite("block", texture, {1.0f, 0.0f, 2.0f});
  const eng::DrawItem item = DrawOne(renderer);
  EXPECT_EQ(item.kind, eng::DrawItem::Kind::Quad);
  EXPECT_EQ(item.texture, texture);
  EXPECT_EQ(item.source, glm::ivec4(0, 0, 100, 50));
  EXPECT_NEAR(item.center.x, 270.0f + 1.0f * kPixelsPerUnit, 1e-3f);
  EXPECT_NEAR(item.center.y, 480.0f - 2.0f * kPixelsPerUnit, 1e-3f);  // +z is up the screen
  EXPECT_NEAR(item.size.x, 1.0f * kPixelsPerUnit, 1e-3f);
  EXPECT_NEAR(item.size.y, 0.5f * kPixelsPerUnit, 1e-3f);
  EXPECT_FLOAT_EQ(item.rotationDegrees, 0.0f);
}

TEST_F(SpriteRendererTest, SizeFollowsOverrideAndWorldScaleOfXAndZ) {
  eng::SpriteRenderer& renderer = AddSprite("block", texture, {0, 0, 0});
  eng::Entity& parent = scene().CreateEntity("parent");
  parent.transform().SetLocalScale({2.0f, 5.0f, 3.0f});
  // With false the child keeps its local scale and takes on the parent's. If its world scale were
  // kept instead, the factors 2 and 3 would not show in the size.
  renderer.entity().SetParent(&parent, false);
  renderer.size = {0.5f, 0.25f};

  const eng::DrawItem item = DrawOne(renderer);
  EXPECT_NEAR(item.size.x, 0.5f * 2.0f * kPixelsPerUnit, 1e-3f);
  EXPECT_NEAR(item.size.y, 0.25f * 3.0f * kPixelsPerUnit, 1e-3f);  // y scale plays no part
}

TEST_F(SpriteRendererTest, YawTurnsClockwiseAndNegativeScaleFlips) {
  eng::SpriteRenderer& renderer = AddSprite("block", texture, {0, 0, 0});
  renderer.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  EXPECT_NEAR(DrawOne(renderer).rotationDegrees, 90.0f, 1e-3f);

  renderer.transform().SetEulerAngles({0.0f, -30.0f, 0.0f});
  EXPECT_NEAR(DrawOne(renderer).rotationDegrees, -30.0f, 1e-3f);

  // The mirrored x scale must come out as flipX with a positive width, while flipY comes from the
  // renderer's own flag.
  renderer.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  renderer.flipY = true;
  const eng::DrawItem flipped = DrawOne(renderer);
  EXPECT_TRUE(flipped.flipX);
  EXPECT_TRUE(flipped.flipY);
  EXPECT_GT(flipped.size.x, 0.0f);
}

TEST_F(SpriteRendererTest, PivotAnchorsTheSpriteAndTurnsWithIt) {
  eng::SpriteRenderer& renderer = AddSprite("block", texture, {0, 0, 0});
  // The pivot is changed on a copy, which then takes the place of the sprite that AddSprite made.
  auto sprite = std::make_shared<eng::Sprite>(*renderer.sprite);
  sprite->pivot = {0.5f, 0.0f};  // bottom middle
  renderer.sprite = sprite;
  // The sprite is 0.5 units high, so its centre lies 0.25 units, about 17.14 pixels, from a pivot
  // on its bottom edge.
  const float halfHeight = 0.25f * kPixelsPerUnit;

  const eng::DrawItem upright = DrawOne(renderer);
  EXPECT_NEAR(upright.center.x, 270.0f, 1e-3f);
  EXPECT_NEAR(upright.center.y, 480.0f - halfHeight, 1e-3f);

  renderer.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  const eng::DrawItem turned = DrawOne(renderer);
  // After a quarter turn clockwise the sprite's up points right, so the centre moves from above
  // the pivot to the right of it.
  EXPECT_NEAR(turned.center.x, 270.0f + halfHeight, 1e-3f);
  EXPECT_NEAR(turned.center.y, 480.0f, 1e-3f);
}

TEST_F(SpriteRendererTest, MaterialColourMultipliesAndItsTextureReplacesTheSprites) {
  eng::SpriteRenderer& renderer = AddSprite("block", texture, {0, 0, 0});
  renderer.color = {1.0f, 0.5f, 0.25f, 1.0f};
  EXPECT_EQ(renderer.DrawnColor(), renderer.color);

  auto material = std::make_shared<eng::Material>();
  material->mainColor = {0.5f, 1.0f, 0.5f, 0.5f};
  renderer.material = material;
  // Channel by channel: 1 * 0.5, 0.5 * 1, 0.25 * 0.5 and 1 * 0.5.
  const eng::Color expected{0.5f, 0.5f, 0.125f, 0.5f};
  EXPECT_EQ(renderer.DrawnColor(), expected);
  EXPECT_EQ(DrawOne(renderer).color, expected);
  EXPECT_EQ(DrawOne(renderer).texture, texture);

  material->mainTexture = SolidTexture("skin", 8, 8, render_test::kOpaqueBlue);
  const eng::DrawItem item = DrawOne(renderer);
  EXPECT_EQ(item.texture, material->mainTexture);
  // The sprite's 100 × 50 rectangle belongs to its own texture and would reach outside the 8 × 8
  // skin.
  EXPECT_EQ(item.source, glm::ivec4(0));  // the whole texture

  renderer.SetTint(eng::Color::White());
  EXPECT_EQ(renderer.tint(), eng::Color::White());
  // White is 1 in each channel, so the material's colour comes through unchanged.
  EXPECT_EQ(renderer.DrawnColor(), material->mainColor);
}

TEST_F(SpriteRendererTest, WithoutSpriteDrawsASolidRectangleOfItsSize) {
  eng::Entity& e = scene().CreateEntity("plain");
  auto& renderer = e.AddComponent<eng::SpriteRenderer>();
  eng::DrawList list;
  // Draws directly, since DrawOne would fail on the empty list expected here.
  renderer.DrawWorld(list, *camera, *screen);
  EXPECT_TRUE(list.items().empty()) << "nothing to draw without a sprite or a size";

  renderer.size = {2.0f, 1.0f};
  const eng::DrawItem item = DrawOne(renderer);
  EXPECT_EQ(item.texture, nullptr);
  EXPECT_NEAR(item.size.x, 2.0f * kPixelsPerUnit, 1e-3f);
  EXPECT_NEAR(item.size.y, 1.0f * kPixelsPerUnit, 1e-3f);
}

}  // namespace
