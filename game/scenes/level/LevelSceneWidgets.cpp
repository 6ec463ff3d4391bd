#include "game/scenes/level/LevelSceneWidgets.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
  panel.coversScreen = true;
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

}  // namespace game::level_ui
