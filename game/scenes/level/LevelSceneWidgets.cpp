/*
 * Builds the interface pieces the play scenes share, from single labels up to whole panels. The
 * functions that place a widget create it through UiFactory, then position it in its parent
 * through UiRect with an anchor, an offset from that anchor and a size, y growing upwards. They
 * return the live widget so the caller can adjust it further. The larger pieces are put together
 * from the smaller ones: SplashPanel and IntroPanel both start from FullPanel and fill it with
 * Label, Veil and MakeButton.
 */
#include "game/scenes/level/LevelSceneWidgets.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/scenes/SceneBinding.h"

namespace game::level_ui {

using eng::Color;
using eng::UiFactory;
using eng::UiRect;

eng::Text& Label(eng::Entity& parent, const std::string& name, const std::string& text, glm::vec2 anchor, glm::vec2 at,
                 glm::vec2 size, float fontSize, Color color, eng::TextAlign align) {
  eng::Text& label = UiFactory::CreateText(parent, name, text, fontSize, color);
  label.alignment = align;
  UiRect::Of(label).Place(anchor, at, size);
  return label;
}

eng::Button& MakeButton(eng::Entity& parent, const std::string& name, const std::string& label,
                        std::function<void()> onClick, const ButtonArt& art, glm::vec2 anchor, glm::vec2 at,
                        glm::vec2 size) {
  // White is a neutral tint, so the art set on the next line keeps its own colours.
  eng::Button& button = UiFactory::CreateButton(parent, name, label, std::move(onClick), Color::White());
  if (auto* image = button.entity().GetComponent<eng::Image>()) image->sprite = art.normal;
  UiRect::Of(button).Place(anchor, at, size);
  // The caption is a child entity named "Label", the same one ButtonLabel looks up. A caller that
  // needs another font size sets it after this call, as the leaderboard's close button does.
  if (eng::Entity* text = button.entity().Find("Label")) {
    if (auto* t = text->GetComponent<eng::Text>()) t->fontSize = 54.0f;
  }
  return button;
}

// Returns null when the button has no "Label" child or that child has no Text, so callers test the
// result before using it.
eng::Text* ButtonLabel(eng::Button& button) {
  eng::Entity* label = button.entity().Find("Label");
  return label ? label->GetComponent<eng::Text>() : nullptr;
}

eng::Entity& FullPanel(eng::Entity& canvas, const std::string& name, Color shade) {
  eng::Panel& panel = UiFactory::CreatePanel(canvas, name, shade);
  UiRect::Of(panel).Stretch();
  panel.coversScreen = true;
  return panel.entity();
}

// Stores the button's address in the Panel component that FullPanel leaves on the entity. An
// entity without one, such as those from Group or GamePlayPanel, is left unchanged without any
// error.
void SetDefaultButton(eng::Entity& panel, eng::Button& button) {
  if (auto* shown = panel.GetComponent<eng::Panel>()) shown->defaultButton = &button;
}

eng::Image& Backdrop(eng::Entity& panel, const eng::SpriteRef& sprite, glm::vec2 size) {
  eng::Image& image = UiFactory::CreateImage(panel, "backdrop", sprite, Color::White());
  UiRect::Of(image).Place({0.5f, 0.5f}, {0, 0}, size);
  return image;
}

eng::Entity& Group(eng::Entity& parent, const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec2 anchor) {
  eng::Entity& group = UiFactory::CreateGroup(parent, name);
  UiRect::Of(group).Place(anchor, at, size);
  return group;
}

eng::Image& Picture(eng::Entity& parent, const std::string& name, const eng::SpriteRef& sprite, glm::vec2 at,
                    glm::vec2 size, glm::vec2 anchor) {
  eng::Image& image = UiFactory::CreateImage(parent, name, sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  UiRect::Of(image).Place(anchor, at, size);
  return image;
}

eng::Image& Veil(eng::Entity& parent, const std::string& name, Color color, glm::vec2 at, glm::vec2 size,
                 glm::vec2 anchor) {
  eng::Image& image = UiFactory::CreateImage(parent, name, nullptr, color);
  image.raycastTarget = false;
  UiRect::Of(image).Place(anchor, at, size);
  return image;
}

eng::Entity& SplashPanel(eng::Entity& canvas, const std::string& title, const std::string& subtitle, float titleSize) {
  eng::Entity& splash = FullPanel(canvas, "prevLoadingSplashPanel", Color::FromHex(0x0B0E14FF));
  Label(splash, "title", title, {0.5f, 0.5f}, {0, 80}, {1000, 220}, titleSize, kTextGold);
  Label(splash, "subtitle", subtitle, {0.5f, 0.5f}, {0, -90}, {1000, 90}, 50.0f);
  return splash;
}

// Places the rules downwards from y = 110 in steps of 60, so three rules land at 110, 50 and -10,
// in entities named introRule1 to introRule3. Both returned pointers refer to entities under the
// canvas and must not be kept past their life.
Intro IntroPanel(eng::Entity& canvas, const UiArt& art, const IntroText& text, std::function<void()> onStart,
                 bool startHidden) {
  eng::Entity& intro = FullPanel(canvas, "introPanel", {0, 0, 0, 0.25f});
  // A dark plate keeps the gold title readable on the bright skies.
  Veil(intro, "titlePlate", {0.04f, 0.05f, 0.08f, 0.7f}, {0, 260}, {760, 200});
  Label(intro, text.titleName, text.title, {0.5f, 0.5f}, {0, 260}, {720, 180}, text.titleSize, kTextGold);
  float y = 110.0f;
  for (std::size_t i = 0; i < text.rules.size(); ++i, y -= 60.0f) {
    Label(intro, "introRule" + std::to_string(i + 1), text.rules[i], {0.5f, 0.5f}, {0, y}, {860, 60}, 34.0f);
  }
  // Below the flail's start.
  eng::Button& start = MakeButton(intro, "startButton", "TAP TO START", std::move(onStart), art.greenButton,
                                  {0.5f, 0.5f}, {0, -690}, {640, 180});
  SetDefaultButton(intro, start);
  // Hides the button alone; the title and rules stay visible while the player waits.
  if (startHidden) start.entity().SetActive(false);
  return {&intro, &start};
}

// Made as a plain group, so it has neither the shade nor the coversScreen flag that FullPanel
// sets.
eng::Entity& GamePlayPanel(eng::Entity& canvas) {
  eng::Entity& panel = UiFactory::CreateGroup(canvas, "gamePlayPanel");
  UiRect::Of(panel).Stretch();
  return panel;
}

eng::Joystick& PlaceJoystick(eng::Entity& panel, const UiArt& art) {
  eng::Joystick& stick = UiFactory::CreateJoystick(panel, "mJoystick", 340.0f, art.joystickBase, art.joystickKnob);
  UiRect::Of(stick).Place({0.5f, 0.0f}, {0, 260}, {340, 340});
  return stick;
}

}  // namespace game::level_ui
