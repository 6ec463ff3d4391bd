/*
 * Builds a demonstration scene: animated sprites in the world and, over them, a panel with one of
 * each interface widget. The GalleryDirector links the parts: widget callbacks write their values
 * into its fields, and it is given the readout, fill images and joystick to work with.
 * BuildGalleryScene makes the director before the interface, since the widgets need it, and adds
 * the motion previews last, because they look up sprites and the panel by name.
 */
#include "game/scenes/GalleryScene.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ParticleBurst.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/gallery/GalleryArt.h"
#include "game/gallery/GalleryDirector.h"
#include "game/scenes/GalleryMotion.h"

namespace game {
namespace {

using eng::Color;
using eng::UiFactory;
using eng::UiRect;

void AddCamera(eng::Scene& scene) {
  eng::Entity& camera = scene.CreateEntity("Main Camera");
  // Ten units above the plane y = 0 on which the world sprites lie; x and z are therefore the
  // screen's two directions.
  camera.transform().SetPosition({0.0f, 10.0f, 0.0f});
  camera.AddComponent<eng::Camera>().backgroundColor = Color::FromHex(0x1B2838FF);
}

// Returns the renderer rather than the entity; callers reach the entity through it to add
// animations.
eng::SpriteRenderer& AddSprite(eng::Scene& scene, const char* name, const eng::SpriteRef& sprite, glm::vec3 at) {
  eng::Entity& e = scene.CreateEntity(name);
  e.transform().SetPosition(at);
  auto& renderer = e.AddComponent<eng::SpriteRenderer>();
  renderer.sprite = sprite;
  return renderer;
}

// A ball that spins and pulses, a gold star that bobs, a short chain.
void AddWorldSprites(eng::Scene& scene, const GalleryArt& art) {
  eng::SpriteRenderer& ball = AddSprite(scene, "spinningBall", art.spikedBall, {-2.0f, 0.0f, 4.3f});
  eng::AnimationClip spin{"Spin", eng::WrapMode::Loop};
  // The empty path targets the animated entity itself. A turn from 0 to 360 degrees and a scale
  // that returns to 1 both end at 2 s where they began, so the loop has no visible jump.
  spin.AddLocalEulerAngles("", {{0.0f, {0, 0, 0}}, {2.0f, {0, 360, 0}}})
      .AddLocalScale("", {{0.0f, {1, 1, 1}}, {1.0f, {1.25f, 1.25f, 1.25f}}, {2.0f, {1, 1, 1}}});
  auto& animation = ball.entity().AddComponent<eng::Animation>();
  // Must equal the name the clip was created with, as the clip is chosen by name.
  animation.clip = "Spin";
  animation.AddClip(spin);

  eng::SpriteRenderer& star = AddSprite(scene, "bobbingStar", art.star, {0.0f, 0.0f, 4.3f});
  eng::AnimationClip bob{"Bob", eng::WrapMode::PingPong};
  // These keys replace the whole local position, so x and y repeat the star's own zeros, and z
  // swings 0.3 either side of the 4.3 it was placed at. Moving the star means changing the keys as
  // well.
  bob.AddLocalPosition("", {{0.0f, {0, 0, 4.0f}}, {0.8f, {0, 0, 4.6f}}})
      .AddColor("", {{0.0f, Color::White()}, {0.8f, Color::FromHex(0xFF9A3CFF)}});
  auto& bobbing = star.entity().AddComponent<eng::Animation>();
  bobbing.clip = "Bob";
  bobbing.AddClip(bob);

  for (int i = 0; i < 8; ++i) {
    // Links are spaced 0.32 apart, from x = -3.0 for the first to -3.0 + 0.32 * 7 = -0.76 for the
    // last. They share one name, so a lookup by name cannot tell them apart.
    AddSprite(scene, "chainLink", art.chainLink, {-3.0f + 0.32f * static_cast<float>(i), 0.0f, 3.35f});
  }
}

// The template keeps its own copy of the sprite, so it can be instantiated after the art reference
// passed in is gone. Each burst starts when enabled and destroys itself when done, so whoever
// spawns one has nothing to clean up.
eng::Template SparkBurst(const GalleryArt& art) {
  return eng::Template{"sparks", [sprite = art.spark](eng::Entity& root) {
                         auto& burst = root.AddComponent<eng::ParticleBurst>();
                         burst.sprite = sprite;
                         burst.count = 18;
                         burst.startColor = Color::FromHex(0xFFE08AFF);
                         burst.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
                         burst.startSize = 0.35f;
                         burst.endSize = 0.05f;
                         burst.playOnEnable = true;
                         burst.destroyWhenDone = true;
                       }};
}

// Anchored at the top centre, so a more negative y lies further down. The box is 1.6 times the
// text size in height: 64 for the default size of 40.
eng::Text& AddLabel(eng::Entity& parent, const char* name, const char* text, glm::vec2 at, float size = 40.0f) {
  eng::Text& label = UiFactory::CreateText(parent, name, text, size);
  UiRect::Of(label).Place({0.5f, 1.0f}, at, {980, size * 1.6f});
  return label;
}

// Both images are only set up here; the director gets pointers to them so that their fill can be
// driven while the scene runs.
void AddFillImages(eng::Entity& panel, GalleryDirector& director, const GalleryArt& art) {
  eng::Image& bar = UiFactory::CreateImage(panel, "horizontalFill", nullptr, Color::FromHex(0x4CD964FF));
  bar.type = eng::Image::Type::Filled;
  bar.fillMethod = eng::Image::FillMethod::Horizontal;
  UiRect::Of(bar).Place({0.5f, 1.0f}, {-200, -560}, {440, 60});
  eng::Image& dial = UiFactory::CreateImage(panel, "radialFill", art.star, Color::White());
  dial.type = eng::Image::Type::Filled;
  dial.fillMethod = eng::Image::FillMethod::Radial360;
  UiRect::Of(dial).Place({0.5f, 1.0f}, {300, -560}, {180, 180});
  director.horizontalFill = &bar;
  director.radialFill = &dial;
}

void AddControls(eng::Entity& panel, GalleryDirector& director) {
  // The callbacks belong to the widgets and the director is a separate entity, so they hold it
  // weakly and drop the event if it no longer exists.
  eng::Weak<GalleryDirector> weak(director);
  eng::Button& chime = UiFactory::CreateButton(panel, "playSoundButton", "Play sound", [weak] {
    if (GalleryDirector* d = weak.Get()) d->PlayChime();
  });
  UiRect::Of(chime).Place({0.5f, 1.0f}, {-240, -720}, {420, 120});

  eng::Toggle& toggle = UiFactory::CreateToggle(panel, "soundToggle", true);
  toggle.onValueChanged = [weak](bool on) {
    if (GalleryDirector* d = weak.Get()) d->toggleOn = on;
  };
  UiRect::Of(toggle).Place({0.5f, 1.0f}, {240, -720}, {100, 100});

  eng::Slider& slider = UiFactory::CreateSlider(panel, "volumeSlider", 0.5f);
  // Attached after the slider was created with 0.5, so that starting value does not pass through
  // here; only later changes reach the director. The toggle above follows the same pattern.
  slider.onValueChanged = [weak](float value) {
    if (GalleryDirector* d = weak.Get()) d->sliderValue = value;
  };
  UiRect::Of(slider).Place({0.5f, 1.0f}, {0, -860}, {800, 60});

  eng::TextInput& input = UiFactory::CreateTextInput(panel, "nameInput", "Type your name");
  input.onValueChanged = [weak](const std::string& text) {
    if (GalleryDirector* d = weak.Get()) d->typedName = text;
  };
  UiRect::Of(input).Place({0.5f, 1.0f}, {-200, -980}, {560, 100});

  eng::Dropdown& dropdown = UiFactory::CreateDropdown(panel, "profileDropdown", {"Boy", "Girl", "Robot"});
  dropdown.onValueChanged = [weak](int index) {
    if (GalleryDirector* d = weak.Get()) d->dropdownIndex = index;
  };
  UiRect::Of(dropdown).Place({0.5f, 1.0f}, {300, -980}, {300, 100});
}

void AddScrollStrip(eng::Entity& panel) {
  constexpr int kCards = 8;
  // The content is wider than its window: 8 cards at 220 make 1760, seen through a strip 900 wide,
  // so there is something to scroll.
  eng::ScrollView& strip = UiFactory::CreateScrollView(panel, "skinStrip", kCards * 220.0f);
  UiRect::Of(strip).Place({0.5f, 1.0f}, {0, -1130}, {900, 180});
  eng::Entity& content = strip.content.Get()->entity();
  for (int i = 0; i < kCards; ++i) {
    const float hue = static_cast<float>(i) / kCards;
    eng::Image& card = UiFactory::CreateImage(content, "card", nullptr, {0.3f + 0.7f * hue, 0.5f, 1.0f - hue, 1.0f});
    // Cards are 200 wide on a pitch of 220. The first is centred at 110 and spans 10 to 210, the
    // last is centred at 1650 and ends at 1750, which leaves a margin of 10 at both ends of the
    // content.
    UiRect::Of(card).Place({0.0f, 0.5f}, {110.0f + 220.0f * static_cast<float>(i), 0}, {200, 160});
  }
}

void AddInterface(eng::Scene& scene, GalleryDirector& director, const GalleryArt& art) {
  eng::Canvas& canvas = UiFactory::CreateCanvas(scene, "Canvas");
  // The name is looked up again in BuildGalleryScene, so the two must match. The low alpha of 0.35
  // lets the world sprites show through the panel.
  eng::Panel& panel = UiFactory::CreatePanel(canvas.entity(), "galleryPanel", {0.05f, 0.07f, 0.12f, 0.35f});
  UiRect::Of(panel).Stretch();
  AddLabel(panel.entity(), "title", "Flail Rise — widget gallery", {0, -80}, 64.0f);
  // Clear of the joystick's ring below it.
  eng::Text& readout = AddLabel(panel.entity(), "readout", "", {0, -1320}, 36.0f);
  // Replaces the box from AddLabel, which at size 36 is only 57.6 high, with one of 170 that has
  // room for several lines.
  UiRect::Of(readout).Place({0.5f, 1.0f}, {0, -1320}, {980, 170});
  director.readout = &readout;
  AddFillImages(panel.entity(), director, art);
  AddControls(panel.entity(), director);
  AddScrollStrip(panel.entity());
  eng::Joystick& stick = UiFactory::CreateJoystick(panel.entity(), "mJoystick", 300.0f, art.knobBase, art.knob);
  // Anchored to the bottom edge, unlike the widgets above, so its distance from them depends on
  // the height of the canvas.
  UiRect::Of(stick).Place({0.5f, 0.0f}, {0, 110}, {280, 280});
  director.joystick = &stick;
}

}  // namespace

void BuildGalleryScene(eng::Scene& scene) {
  // Made on the first build and kept for the rest of the process, so reopening the gallery reuses
  // the same art.
  static const GalleryArt art = MakeGalleryArt();
  AddCamera(scene);
  AddWorldSprites(scene, art);
  eng::Entity& directorEntity = scene.CreateEntity("galleryDirector");
  auto& director = directorEntity.AddComponent<GalleryDirector>();
  director.audioSource = &directorEntity.AddComponent<eng::AudioSource>();
  director.chime = art.chime;
  director.sparks = SparkBurst(art);
  AddInterface(scene, director, art);
  // Comes last because it searches the scene for the ball, the star and this panel. Without the
  // panel the motion previews are skipped.
  if (eng::Entity* panel = scene.FindEntity("galleryPanel")) AddMotionPreviews(scene, *panel, art);
}

}  // namespace game
