#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace eng {

class Button;
class Canvas;
class Dropdown;
class Entity;
class Image;
class Joystick;
class Panel;
class Scene;
class ScrollView;
class Slider;
class Text;
class TextInput;
class Toggle;

// Builds interface entities the usual way, for scene builders. Every entity
// gets the given name (scripts click buttons by it) and a UiRect centred in its
// parent; place it afterwards with UiRect::Of(widget).Place(...) or .Stretch(...).
class UiFactory {
 public:
  static Canvas& CreateCanvas(Scene& scene, const std::string& name = "Canvas", int sortOrder = 0);
  // A plain layout entity (a group).
  static Entity& CreateGroup(Entity& parent, const std::string& name);
  static Panel& CreatePanel(Entity& parent, const std::string& name, const Color& color = {0.0f, 0.0f, 0.0f, 0.6f});
  static Image& CreateImage(Entity& parent, const std::string& name, SpriteRef sprite = nullptr,
                            const Color& color = Color::White());
  static Text& CreateText(Entity& parent, const std::string& name, const std::string& text, float fontSize = 40.0f,
                          const Color& color = Color::White());
  // A background image with a label child named "Label" stretched over it.
  static Button& CreateButton(Entity& parent, const std::string& name, const std::string& label,
                              std::function<void()> onClick, const Color& color = Color::FromHex(0x3A7BD5FF));
  // A track with children "Fill" (a horizontally filled image) and "Handle".
  static Slider& CreateSlider(Entity& parent, const std::string& name, float value = 0.0f);
  // A box with a child "Checkmark".
  static Toggle& CreateToggle(Entity& parent, const std::string& name, bool isOn = false);
  // A viewport with a child "Content" as tall as the viewport and `contentWidth` wide, from its left edge.
  static ScrollView& CreateScrollView(Entity& parent, const std::string& name, float contentWidth);
  static TextInput& CreateTextInput(Entity& parent, const std::string& name, const std::string& placeholder = "");
  static Dropdown& CreateDropdown(Entity& parent, const std::string& name, std::vector<std::string> options);
  // A square base `diameter` wide with a child "Knob" at its centre.
  static Joystick& CreateJoystick(Entity& parent, const std::string& name, float diameter = 300.0f,
                                  SpriteRef baseSprite = nullptr, SpriteRef knobSprite = nullptr);
};

}  // namespace eng
