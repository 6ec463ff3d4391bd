/*
 * Builds the settings, profile and shop panels of the menu. The settings and profile controls are
 * created with plain starting values and stored in the manager. Their change handlers discard the
 * new value and call manager operations that take no argument, so the stored pointers are how a
 * value gets in or out. The shop panel is only a frame here: its content is built elsewhere and
 * receives two callbacks, one to leave and one for the click sound.
 */
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/art/MenuArt.h"
#include "game/art/UiArt.h"
#include "game/menu/Manager_Menu.h"
#include "game/scenes/SceneBinding.h"
#include "game/scenes/level/LevelSceneWidgets.h"
#include "game/scenes/menu/MenuSceneParts.h"
#include "game/scenes/menu/MenuSceneShop.h"

namespace game {
namespace {

using eng::Color;
using eng::UiFactory;
using eng::UiRect;
using M = Manager_Menu;

using namespace level_ui;  // NOLINT(google-build-using-namespace): the game's widget set
using namespace menu_ui;   // NOLINT(google-build-using-namespace)

constexpr int kNameLimit = 14;
const Color kFieldColour = Color::FromHex(0xF4F1E8FF);
const Color kAccent = Color::FromHex(0xFFD54AFF);

// Spans x -395 to -95, which leaves 5 points before the name fields and sliders that start at -90
// on the same row.
void RowLabel(eng::Entity& panel, const std::string& name, const std::string& text, float y) {
  Label(panel, name, text, {0.5f, 0.5f}, {-245, y}, {300, 90}, 48.0f, kTextLight, eng::TextAlign::MiddleLeft);
}

eng::TextInput& NameField(eng::Entity& panel, const std::string& name, float y, std::function<void()> onEdited) {
  eng::TextInput& input = UiFactory::CreateTextInput(panel, name, "Your name");
  UiRect::Of(input).Place({0.5f, 0.5f}, {160, y}, {500, 110});
  input.characterLimit = kNameLimit;
  input.fontSize = 52.0f;
  if (auto* back = input.entity().GetComponent<eng::Image>()) back->color = kFieldColour;
  // The handler calls onEdited without testing it, so an empty function must not be passed:
  // calling one throws std::bad_function_call.
  input.onEndEdit = [onEdited = std::move(onEdited)](const std::string&) { onEdited(); };
  return input;
}

eng::Slider& VolumeSlider(eng::Entity& panel, const std::string& name, float y, M& m, Operation onSlide) {
  eng::Slider& slider = UiFactory::CreateSlider(panel, name, 0.0f);
  UiRect::Of(slider).Place({0.5f, 0.5f}, {150, y}, {480, 44});
  if (eng::Image* fill = slider.fillImage.Get()) fill->color = kAccent;
  if (eng::UiRect* handle = slider.handle.Get()) {
    handle->sizeDelta = {76.0f, 76.0f};
    if (auto* knob = handle->entity().GetComponent<eng::Image>()) knob->sprite = GetUiArt().joystickKnob;
  }
  // Wrapped with Calls, not Clicked, so dragging does not repeat the click sound for each change
  // of value.
  slider.onValueChanged = [call = Calls(m, {onSlide})](float) { call(); };
  return slider;
}

// A control scheme button with the ring that marks the chosen one.
eng::Entity& ControlChoice(eng::Entity& panel, M& m, const std::string& name, const eng::SpriteRef& icon,
                           const std::string& caption, float x, Operation select) {
  // The ring's entity is made before the button so the button covers its middle: 250 against 210
  // leaves a 20-point border showing. It is left active here, so the mark of the scheme not chosen
  // has to be hidden through the manager.
  eng::Entity& mark = Group(panel, name + "SelectedImage", {x, -330}, {250, 250});
  Veil(mark, "ring", kAccent, {0, 0}, {250, 250});
  IconButton(panel, name + "Button", icon, caption, Clicked(m, {select}), {x, -330}, 210.0f);
  return mark;
}

}  // namespace

void BuildSettingsPanel(MenuSceneContext& context) {
  M& m = *context.manager;
  const UiArt& art = GetUiArt();
  const MenuArt& icons = GetMenuArt();
  eng::Entity& panel = TitledPanel(context, "settingsPanel", "SETTINGS");
  m.settingsPanel = &panel;
  // The settings take effect as they change; leaving is all there is to confirm.
  SetDefaultButton(panel, BackButton(panel, m, &M::ShowMainPanel));

  RowLabel(panel, "nameLabel", "NAME", 540);
  // The profile panel has a second name field with its own manager field and operation; this one
  // is wired to the IF2 pair.
  m.nameInputField2 = &NameField(panel, "nameInputField2", 540, Calls(m, {&M::OnNameValueChangeIF2}));
  RowLabel(panel, "soundLabel", "SOUND", 370);
  m.soundSlider = &VolumeSlider(panel, "soundSlider", 370, m, &M::OnSoundSliderSlide);
  RowLabel(panel, "musicLabel", "MUSIC", 220);
  m.musicSlider = &VolumeSlider(panel, "musicSlider", 220, m, &M::OnMusicSliderSlide);

  RowLabel(panel, "vibrationLabel", "VIBRATION", 60);
  eng::Toggle& toggle = UiFactory::CreateToggle(panel, "vibrationToggle", false);
  UiRect::Of(toggle).Place({0.5f, 0.5f}, {-60, 60}, {100, 100});
  if (eng::Image* check = toggle.checkmark.Get()) check->color = kAccent;
  // A toggle change does not go through Clicked, so the click sound is listed by hand.
  toggle.onValueChanged = [call = Calls(m, {&M::PlayButtonClickAudio, &M::SetVibrationBool})](bool) { call(); };
  m.vibrationToggle = &toggle;
  // Says OFF to match the toggle's starting false. Nothing here ties the two together, so whoever
  // changes one must change the other.
  m.vibrationStateText = &Label(panel, "vibrationStateText", "OFF", {0.5f, 0.5f}, {100, 60}, {200, 90}, 52.0f, kAccent);

  Label(panel, "controlsLabel", "CONTROLS", {0.5f, 0.5f}, {0, -130}, {800, 90}, 52.0f);
  m.control0SelectedImage =
      &ControlChoice(panel, m, "control0", icons.touchIcon, "Touch", -200, &M::SelectTouchControl);
  m.control1SelectedImage =
      &ControlChoice(panel, m, "control1", icons.joystickIcon, "Joystick", 200, &M::SelectJoyStickControl);

  MakeButton(panel, "profileButton", "PROFILE", Clicked(m, {&M::ShowProfilePanel}), art.blueButton, {0.5f, 0.5f},
             {0, -640}, {480, 150});
}

void BuildProfilePanel(MenuSceneContext& context) {
  M& m = *context.manager;
  const UiArt& art = GetUiArt();
  eng::Entity& panel = TitledPanel(context, "profilePanel", "PROFILE");
  m.profilePanel = &panel;
  BackButton(panel, m, &M::ShowSettingsPanel);
  Picture(panel, "avatar", GetMenuArt().profileIcon, {0, 440}, {220, 220});

  RowLabel(panel, "nameLabel", "NAME", 200);
  m.nameInputField = &NameField(panel, "nameInputField", 200, Calls(m, {&M::OnNameValueChange}));
  RowLabel(panel, "genderLabel", "PLAYER", 20);
  // The order of the options decides what an index means. The handler drops the index, so it has
  // to be read from the dropdown kept in the manager.
  eng::Dropdown& gender = UiFactory::CreateDropdown(panel, "genderDropDown", {"Boy", "Girl"});
  UiRect::Of(gender).Place({0.5f, 0.5f}, {160, 20}, {500, 110});
  gender.fontSize = 52.0f;
  if (auto* back = gender.entity().GetComponent<eng::Image>()) back->color = kFieldColour;
  gender.onValueChanged = [call = Calls(m, {&M::OnGenderSelect})](int) { call(); };
  m.genderDropDown = &gender;

  SetDefaultButton(panel,
                   MakeButton(panel, "profileContinueButton", "CONTINUE", Clicked(m, {&M::OnProfileContinueClick}),
                              art.greenButton, {0.5f, 0.5f}, {0, -400}, {520, 160}));
}

void BuildMenuShopPanel(MenuSceneContext& context) {
  M& m = *context.manager;
  eng::Entity& panel = FullPanel(*context.panels, "shopPanel");
  m.shopPanel = &panel;
  // Both use Calls, not Clicked: the shop's own back button plays the click before calling the
  // first one, so Clicked would add a second sound.
  BuildShopPanelContent(panel, Calls(m, {&M::ShowMainPanel}), Calls(m, {&M::PlayButtonClickAudio}));
}

}  // namespace game
