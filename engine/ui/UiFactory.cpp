/*
 * Builds ready-made widgets as entities in the parent's scene. Most methods follow one path:
 * CreateChild makes an entity with a UiRect, a default size is set, the visible images and child
 * parts are added, and the behaviour component is added and linked to those parts. Links come
 * before the first state is applied, so the parts show it from the start. Each method returns a
 * reference for the caller to adjust further, and sizes are in reference pixels.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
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
#include "engine/ui/UiRect.h"

namespace eng {
namespace {

// Adds the UiRect first, because the callers go on to fetch it with UiRect::Of and set its layout.
Entity& CreateChild(Entity& parent, const std::string& name) {
  Entity& child = parent.scene().CreateEntity(name, &parent);
  child.AddComponent<UiRect>();
  return child;
}

}  // namespace

Canvas& UiFactory::CreateCanvas(Scene& scene, const std::string& name, int sortOrder) {
  // A canvas is created without a parent and without the UiRect that CreateChild gives the other
  // widgets.
  Canvas& canvas = scene.CreateEntity(name).AddComponent<Canvas>();
  canvas.sortOrder = sortOrder;
  return canvas;
}

Entity& UiFactory::CreateGroup(Entity& parent, const std::string& name) { return CreateChild(parent, name); }

Panel& UiFactory::CreatePanel(Entity& parent, const std::string& name, const Color& color) {
  Panel& panel = CreateChild(parent, name).AddComponent<Panel>();
  panel.color = color;
  return panel;
}

Image& UiFactory::CreateImage(Entity& parent, const std::string& name, SpriteRef sprite, const Color& color) {
  Image& image = CreateChild(parent, name).AddComponent<Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  return image;
}

Text& UiFactory::CreateText(Entity& parent, const std::string& name, const std::string& text, float fontSize,
                            const Color& color) {
  Text& label = CreateChild(parent, name).AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

Button& UiFactory::CreateButton(Entity& parent, const std::string& name, const std::string& label,
                                std::function<void()> onClick, const Color& color) {
  Entity& e = CreateChild(parent, name);
  UiRect::Of(e).sizeDelta = {400.0f, 120.0f};
  e.AddComponent<Image>().color = color;
  Button& button = e.AddComponent<Button>();
  button.onClick = std::move(onClick);
  Text& caption = CreateText(e, "Label", label);
  // The caption fills the button, so it follows when the caller resizes it. Text is no raycast
  // target by default, so taps on the caption pass through to the button.
  UiRect::Of(caption).Stretch();
  return button;
}

Slider& UiFactory::CreateSlider(Entity& parent, const std::string& name, float value) {
  Entity& e = CreateChild(parent, name);
  UiRect::Of(e).sizeDelta = {600.0f, 40.0f};
  e.AddComponent<Image>().color = Color{0.2f, 0.2f, 0.2f, 1.0f};
  Image& fill = CreateImage(e, "Fill", nullptr, Color::FromHex(0x3A7BD5FF));
  UiRect::Of(fill).Stretch();
  // The slider drives this image through fillAmount, so it is set up as a horizontal fill.
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  // Lets touches on the fill through to the slider beneath it.
  fill.raycastTarget = false;
  Image& knob = CreateImage(e, "Handle");
  UiRect& knobRect = UiRect::Of(knob);
  // Only the starting place: ShowValue moves both x anchors to the value's share of the range,
  // while y stays at mid-height.
  knobRect.anchorMin = {0.0f, 0.5f};
  knobRect.anchorMax = {0.0f, 0.5f};
  knobRect.sizeDelta = {60.0f, 60.0f};
  Slider& slider = e.AddComponent<Slider>();
  slider.fillImage = &fill;
  slider.handle = &knobRect;
  // Called once both parts are linked, so they take their places now. The range is still the
  // default 0..1 here, so a value of 5 becomes 1; a caller who wants a wider range must set the
  // limits and then the value again.
  slider.SetValueWithoutNotify(value);
  return slider;
}

Toggle& UiFactory::CreateToggle(Entity& parent, const std::string& name, bool isOn) {
  Entity& e = CreateChild(parent, name);
  UiRect::Of(e).sizeDelta = {80.0f, 80.0f};
  e.AddComponent<Image>();
  Image& mark = CreateImage(e, "Checkmark", nullptr, Color::FromHex(0x3A7BD5FF));
  // A margin of 12 on each side leaves a 56 × 56 mark in the 80 × 80 box.
  UiRect::Of(mark).Stretch(12.0f, 12.0f, 12.0f, 12.0f);
  mark.raycastTarget = false;
  Toggle& toggle = e.AddComponent<Toggle>();
  toggle.checkmark = &mark;
  // Hides or shows the mark at once, which needs the link made just above.
  toggle.SetIsOnWithoutNotify(isOn);
  return toggle;
}

ScrollView& UiFactory::CreateScrollView(Entity& parent, const std::string& name, float contentWidth) {
  Entity& e = CreateChild(parent, name);
  UiRect::Of(e).sizeDelta = {1000.0f, 400.0f};
  Image& background = e.AddComponent<Image>();
  background.color = Color::Clear();
  Entity& strip = CreateChild(e, "Content");
  UiRect& stripRect = UiRect::Of(strip);
  // Pinned to the view's left edge and stretched over its height, so the zero height in sizeDelta
  // means as tall as the view. The width stays fixed at contentWidth.
  stripRect.anchorMin = {0.0f, 0.0f};
  stripRect.anchorMax = {0.0f, 1.0f};
  stripRect.pivot = {0.0f, 0.5f};
  stripRect.sizeDelta = {contentWidth, 0.0f};
  ScrollView& view = e.AddComponent<ScrollView>();
  // At the default width of 1000, content 1600 wide can travel 600; content of 1000 or less does
  // not scroll.
  view.content = &stripRect;
  return view;
}

TextInput& UiFactory::CreateTextInput(Entity& parent, const std::string& name, const std::string& placeholder) {
  Entity& e = CreateChild(parent, name);
  UiRect::Of(e).sizeDelta = {600.0f, 100.0f};
  e.AddComponent<Image>();
  TextInput& input = e.AddComponent<TextInput>();
  // Shown while the field is empty and not focused.
  input.placeholder = placeholder;
  return input;
}

Dropdown& UiFactory::CreateDropdown(Entity& parent, const std::string& name, std::vector<std::string> options) {
  Entity& e = CreateChild(parent, name);
  UiRect::Of(e).sizeDelta = {500.0f, 100.0f};
  e.AddComponent<Image>();
  Dropdown& dropdown = e.AddComponent<Dropdown>();
  dropdown.options = std::move(options);
  return dropdown;
}

Joystick& UiFactory::CreateJoystick(Entity& parent, const std::string& name, float diameter, SpriteRef baseSprite,
                                    SpriteRef knobSprite) {
  Entity& e = CreateChild(parent, name);
  UiRect::Of(e).sizeDelta = {diameter, diameter};
  Image& base = e.AddComponent<Image>();
  base.sprite = std::move(baseSprite);
  base.color = Color{1.0f, 1.0f, 1.0f, 0.35f};
  // The stick's own hit test is the circle; the square image around it lets touches by.
  base.raycastTarget = false;
  Image& knob = CreateImage(e, "Knob", std::move(knobSprite), Color{1.0f, 1.0f, 1.0f, 0.8f});
  knob.raycastTarget = false;
  // The knob is 40% of the base: a diameter of 300 gives a knob of 120. It is computed once, so
  // resizing the base later does not resize the knob.
  UiRect::Of(knob).sizeDelta = {diameter * 0.4f, diameter * 0.4f};
  Joystick& stick = e.AddComponent<Joystick>();
  stick.knob = &UiRect::Of(knob);
  return stick;
}

}  // namespace eng
