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
  eng::Button& button = UiFactory::CreateButton(parent, name, label, std::move(onClick), Color::White());
  if (auto* image = button.entity().GetComponent<eng::Image>()) image->sprite = art.normal;
  UiRect::Of(button).Place(anchor, at, size);
  if (eng::Entity* text = button.entity().Find("Label")) {
    if (auto* t = text->GetComponent<eng::Text>()) t->fontSize = 54.0f;
  }
  return button;
}

eng::Text* ButtonLabel(eng::Button& button) {
  eng::Entity* label = button.entity().Find("Label");
  return label ? label->GetComponent<eng::Text>() : nullptr;
}

eng::Entity& FullPanel(eng::Entity& canvas, const std::string& name, Color shade) {
  eng::Panel& panel = UiFactory::CreatePanel(canvas, name, shade);
  UiRect::Of(panel).Stretch();
  return panel.entity();
}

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

Intro IntroPanel(eng::Entity& canvas, const UiArt& art, const std::string& title, const std::vector<std::string>& rules,
                 std::function<void()> onStart, bool startHidden) {
  eng::Entity& intro = FullPanel(canvas, "introPanel", {0, 0, 0, 0.25f});
  Label(intro, "introTitle", title, {0.5f, 0.5f}, {0, 420}, {900, 180}, 120.0f, kTextGold);
  float y = 290.0f;
  for (std::size_t i = 0; i < rules.size(); ++i, y -= 70.0f) {
    Label(intro, "introRule" + std::to_string(i + 1), rules[i], {0.5f, 0.5f}, {0, y}, {1000, 80}, 44.0f);
  }
  eng::Button& start = MakeButton(intro, "startButton", "TAP TO START", std::move(onStart), art.greenButton,
                                  {0.5f, 0.5f}, {0, -420}, {640, 180});
  SetDefaultButton(intro, start);
  if (startHidden) start.entity().SetActive(false);
  return {&intro, &start};
}

eng::Text& ValueRow(eng::Entity& panel, const std::string& name, const std::string& caption, float y) {
  Label(panel, name + "Caption", caption, {0.5f, 0.5f}, {-200, y}, {400, 70}, 44.0f, kTextDim,
        eng::TextAlign::MiddleLeft);
  return Label(panel, name, "0", {0.5f, 0.5f}, {200, y}, {400, 70}, 52.0f, kTextLight, eng::TextAlign::MiddleRight);
}

eng::Entity& GamePlayPanel(eng::Entity& canvas) {
  eng::Entity& panel = UiFactory::CreateGroup(canvas, "gamePlayPanel");
  UiRect::Of(panel).Stretch();
  return panel;
}

eng::Text& HudNumber(eng::Entity& panel, const std::string& name, const std::string& caption,
                     const std::string& initial, bool corner, Color color) {
  const glm::vec2 anchor = corner ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.5f, 1.0f);
  const float x = corner ? 40.0f : 0.0f;
  const eng::TextAlign align = corner ? eng::TextAlign::MiddleLeft : eng::TextAlign::MiddleCenter;
  const float width = corner ? 440.0f : 260.0f;
  Label(panel, name + "Caption", caption, anchor, {x, -45}, {width, 50}, 32.0f, kTextDim, align);
  return Label(panel, name, initial, anchor, {x, -100}, {width, 70}, 56.0f, color, align);
}

eng::Text& HintLine(eng::Entity& panel) {
  return Label(panel, "hintText", "", {0.5f, 0.0f}, {0, 560}, {1000, 80}, 40.0f, {1, 1, 1, 0.9f});
}

eng::Button& PauseButton(eng::Entity& panel, const UiArt& art, std::function<void()> onClick) {
  eng::Button& pause =
      MakeButton(panel, "pauseButton", "", std::move(onClick), art.roundButton, {1.0f, 1.0f}, {-80, -80}, {120, 120});
  UiFactory::CreateImage(pause.entity(), "icon", art.pauseIcon);
  UiRect::Of(*pause.entity().children().back()).Stretch(22, 22, 22, 22);
  return pause;
}

eng::Joystick& PlaceJoystick(eng::Entity& panel, const UiArt& art) {
  eng::Joystick& stick = UiFactory::CreateJoystick(panel, "mJoystick", 340.0f, art.joystickBase, art.joystickKnob);
  UiRect::Of(stick).Place({0.5f, 0.0f}, {0, 260}, {340, 340});
  return stick;
}

}  // namespace game::level_ui
