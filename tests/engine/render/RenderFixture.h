/*
 * Sets up what render tests share: an engine with a screen, a camera and sprites, plus small tools
 * to make textures and read draws back. A test derives from RenderTest, adds sprites or
 * MarkerDrawables to the scene, and lets them fill a DrawList. Labels then turns that list into
 * names in draw order, which can be compared with the expected order in one step.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace render_test {

// 0xAARRGGBB, as textures and the offscreen target store pixels.
constexpr std::uint32_t kOpaqueRed = 0xFFFF0000u;
constexpr std::uint32_t kOpaqueBlue = 0xFF0000FFu;

// Every pixel gets the same argb value, so a test can tell which texture a pixel came from by its
// colour alone.
inline eng::TextureRef SolidTexture(const std::string& name, int width, int height, std::uint32_t argb) {
  auto texture = std::make_shared<eng::Texture>(name, width, height);
  auto& pixels = texture->MutablePixels();
  std::fill(pixels.begin(), pixels.end(), argb);
  return texture;
}

struct Rgba {
  int r, g, b, a;
};
inline std::vector<std::string> Labels(const eng::DrawList& list) {
  std::vector<std::string> labels;
  for (const eng::DrawItem& item : list.items()) labels.push_back(item.text);
  return labels;
}

// Splits 0xAARRGGBB into ints, so that differences between channels can go below zero: 0x8000FF00
// gives r 0, g 255, b 0, a 128.
inline Rgba Unpack(std::uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF),
          static_cast<int>(argb >> 24)};
}

// Adds one quad labelled with its name per draw, so tests can read the painter's order back.
class MarkerDrawable : public eng::Component, public eng::WorldDrawable, public eng::OverlayDrawable {
 public:
  // The one order serves both as the sorting order in the world and as the overlay order.
  MarkerDrawable(std::string label, int order) : label_(std::move(label)), order_(order) {}
  int sortingOrder() const override { return order_; }
  int overlayOrder() const override { return order_; }
  void DrawWorld(eng::DrawList& list, const eng::Camera&, const eng::Screen&) const override { Add(list, false); }
  void DrawOverlay(eng::DrawList& list, const eng::Screen&) const override { Add(list, true); }
  bool drawsWorld = true;
  bool drawsOverlay = false;
  glm::vec2 center{10.0f, 10.0f};

 private:
  void Add(eng::DrawList& list, bool overlay) const {
    // Each pass looks at its own flag, so with the defaults a marker adds one item to the world
    // pass and none to the overlay.
    if (overlay ? !drawsOverlay : !drawsWorld) return;
    eng::DrawItem item;
    item.center = center;
    item.size = {4.0f, 4.0f};
    item.text = label_;  // a quad ignores its text: it only labels the draw
    list.Add(std::move(item));
  }
  std::string label_;
  int order_;
};

// An engine with a 540 × 960 screen and a camera ten units above the origin.
class RenderTest : public testing_support::EngineTest {
 protected:
  // The base SetUp comes first, since the engine and scene used below come from it.
  void SetUp() override {
    EngineTest::SetUp();
    screen = std::make_shared<eng::Screen>();
    engine->SetService<eng::Screen>(screen);
    cameraEntity = &scene().CreateEntity("camera");
    cameraEntity->transform().SetPosition({0.0f, 10.0f, 0.0f});
    camera = &cameraEntity->AddComponent<eng::Camera>();
  }

  // At the default 100 pixels per unit a texture 100 wide and 50 high covers 1 by 0.5 world units.
  // The returned renderer can still be changed before it is drawn.
  eng::SpriteRenderer& AddSprite(const std::string& name, const eng::TextureRef& texture, glm::vec3 position,
                                 float pixelsPerUnit = 100.0f) {
    eng::Entity& e = scene().CreateEntity(name);
    e.transform().SetPosition(position);
    auto& renderer = e.AddComponent<eng::SpriteRenderer>();
    renderer.sprite = eng::Sprite::WholeTexture(texture, pixelsPerUnit);
    return renderer;
  }

  std::shared_ptr<eng::Screen> screen;
  eng::Entity* cameraEntity = nullptr;
  eng::Camera* camera = nullptr;
};

}  // namespace render_test
